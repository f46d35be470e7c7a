/*
 * Turns a touch point into a small lean of each listed follower. FollowTouchControl checks the
 * sender and the current touch, takes the finger's world point once and hands it to the active
 * followers through DoTouch. Each FollowTouch brings that point into its local space, converts the
 * distance on x and y into a count of growing steps, and moves or tweens to rest plus that count.
 * The lean is measured from m_pos and not from the present position, so repeated calls do not add
 * up.
 */
#include "components/touch/follow_touch.h"

#include "components/touch/current_touch.h"
#include "components/touch/drag_object.h"
#include "components/touch/vexi_event_delegate.h"
#include "core/objects/object_search.h"
#include "core/objects/transform_spaces.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"

namespace
{
/// No screen is this many units wide, whatever limit a script sets.
constexpr float LongestLean = 10'000;

// A DragObject counts only while the current touch holds it, so a second finger cannot steer the
// followers through it. The other two kinds are accepted without such a check.
bool CanLead(const Ref<Object>& sender)
{
    if (const Ref<DragObject> drag = sender.As<DragObject>())
        return drag->IsTouched() && drag->TouchID() == UiCamera::CurrentTouchId();
    return sender.As<VEXIEventDelegate>() || sender.As<Button>();
}
} // namespace

void FollowTouch::Describe(Registry& types)
{
    using T = FollowTouch;
    using enum TouchType;
    types.Enum<Type>("FollowTouch.Type", {{"Add1st", Type::Add1st}, {"Mul1st", Type::Mul1st}});
    types.Enum<TouchType>("FollowTouch.TouchType",
                          {{"Begin", Begin}, {"Moving", Moving}, {"End_", End_}, {"Restore_", Restore_}});

    types.Class<T, Component>("FollowTouch")
        .Event("BeforeDestroy", &T::BeforeDestroy)
        .Field("m_xLength", &T::m_xLength)
        .Field("m_yLength", &T::m_yLength)
        .Field("m_xSpring", &T::m_xSpring)
        .Field("m_ySpring", &T::m_ySpring)
        .Field("m_pos", &T::m_pos)
        .Field("m_type", &T::m_type)
        .Field("m_increment", &T::m_increment)
        .Field("m_tweenMove", &T::m_tweenMove)
        .Field("m_tweenMoveTime", &T::m_tweenMoveTime)
        .Field("m_tweenMoveEase", &T::m_tweenMoveEase)
        .Method("DoTouch", &T::DoTouch)
        .Method("TouchBegin", &T::TouchBegin)
        .Method("Restore", &T::Restore);
}

void FollowTouch::DoTouch(Vector3 world, TouchType t)
{
    switch (t)
    {
    case TouchType::Begin: return TouchBegin(world);
    case TouchType::Moving: return OnMoving(world);
    // TouchEnd does nothing unless overridden, so the object keeps its lean until Restore_ or
    // Restore brings it back.
    case TouchType::End_: return TouchEnd(world);
    case TouchType::Restore_: return Restore(RestoreSeconds);
    }
}

void FollowTouch::TouchBegin(Vector3 world)
{
    MoveTo(LeanToward(world), 0.2f, Ease::InSine);
}

void FollowTouch::OnMoving(Vector3 world)
{
    // A time of 0 makes MoveTo set the position at once, and the ease then has no effect.
    MoveTo(LeanToward(world), m_tweenMove ? m_tweenMoveTime : 0, m_tweenMoveEase);
}

void FollowTouch::Restore(float t)
{
    MoveTo(m_pos, t, Ease::InSine);
}

void FollowTouch::MoveTo(Vector3 position, float seconds, Ease ease)
{
    // Needed on the instant path too: a tween still running from an earlier phase would go on to
    // overwrite the new position.
    Tweens::Kill(GetTransform());
    if (seconds > 0)
        Tweens::LocalMove(GetTransform(), position, seconds).SetEase(ease);
    else
        GetTransform().SetLocalPosition(position);
}

Vector3 FollowTouch::LeanToward(Vector3 world)
{
    // The finger has to be in the same space as m_pos, a local position, because Length1st
    // subtracts one from the other.
    const Vector3 finger = GameUtils::World2Location(Ref<Transform>(GetTransform()), world, false);
    return m_pos + Vector3(Length1st(m_pos.x, finger.x, true), Length1st(m_pos.y, finger.y, false), 0);
}

// Counts the whole steps that fit into the distance and gives the count the sign of the direction.
// With width 10 and a distance of 45, Mul1st at increment 0.3 takes 10, 13 and 16.9 and leans 3
// units; Add1st takes 10 and 20 and leans 2, as 30 no longer fits.
float FollowTouch::Length1st(float self, float control, bool x)
{
    const float spring = x ? m_xSpring : m_ySpring, limit = std::min(LongestLean, x ? m_xLength : m_yLength);
    // A first step of zero or less would never use up the distance, so it becomes 1.
    const float width = spring > 0 ? spring : 1;

    float steps = 0;
    // The limit also ends the loop when the steps shrink, as with an increment of -1, where they
    // become 0.
    for (float left = std::abs(control - self), step = width; left >= step && steps < limit; ++steps)
    {
        left -= step;
        step = m_type == Type::Add1st ? step + width : step * (1 + m_increment);
    }
    // The count can pass a fractional limit: with 2.5 the loop may reach 3, which is cut back
    // here.
    return std::min(steps, limit) * glm::sign(control - self);
}

void FollowTouchControl::Describe(Registry& types)
{
    using T = FollowTouchControl;
    types.Class<T, Component>("FollowTouchControl")
        .Field("m_followArray", &T::m_followArray)
        .Field("Open", &T::open)
        .Method("AddGameObject2Array", &T::AddGameObject2Array)
        .Method("ClearArray", &T::ClearArray)
        .Method("RemoveMissing", &T::RemoveMissing)
        .Method("BeforeFollowDestroy", &T::BeforeFollowDestroy)
        .Method("Follow", &T::Follow)
        .Method("FollowGameObject", &T::FollowGameObject)
        .Method("RestoreAllFollowTouch", &T::RestoreAllFollowTouch);
}

void FollowTouchControl::OnFirstFrame()
{
    // The list is emptied first because AddGameObject2Array appends to it. Entries set beforehand
    // thus get their subscription without being listed twice, and those without a FollowTouch drop
    // out.
    for (const Ref<SceneObject>& object : std::exchange(m_followArray, {}))
        AddGameObject2Array(object);
}

void FollowTouchControl::AddGameObject2Array(const Ref<SceneObject>& go)
{
    if (const Ref<FollowTouch> follower = GameUtils::FindComponent<FollowTouch>(go))
    {
        m_followArray.push_back(go);
        follower->BeforeDestroy.Add({this, &FollowTouchControl::BeforeFollowDestroy});
    }
}

void FollowTouchControl::RemoveMissing()
{
    std::erase_if(m_followArray, [](const Ref<SceneObject>& object) { return !object; });
}

void FollowTouchControl::BeforeFollowDestroy(const Ref<FollowTouch>& ft)
{
    // Removes every entry for the owner, so an object added twice is gone after one call.
    std::erase(m_followArray, &ft->Owner());
}

std::vector<Ref<FollowTouch>> FollowTouchControl::Followers() const
{
    std::vector<Ref<FollowTouch>> followers;
    for (const Ref<SceneObject>& object : m_followArray)
        if (const Ref<FollowTouch> follower = GameUtils::FindComponent<FollowTouch>(object))
            followers.push_back(follower);
    return followers;
}

void FollowTouchControl::Follow(const Ref<Object>& sender, FollowTouch::TouchType t)
{
    RemoveMissing();
    if (!open || !UiCamera::CurrentTouch() || !CanLead(sender))
        return;

    const Vector3 finger = CurrentTouch::WorldPoint();
    // Followers returns a separate vector, so a change to m_followArray during the loop does not
    // disturb it.
    for (const Ref<FollowTouch>& follower : Followers())
        if (follower->Owner().ActiveInHierarchy())
            follower->DoTouch(finger, t);
}

void FollowTouchControl::FollowGameObject(const Ref<SceneObject>& sender, FollowTouch::TouchType t)
{
    using GameUtils::FindComponent;
    const Ref<Object> candidates[] = {FindComponent<DragObject>(sender), FindComponent<VEXIEventDelegate>(sender),
                                      FindComponent<Button>(sender)};
    // The first component found decides. If it is a DragObject that the current touch does not
    // hold, Follow refuses it and the others are not tried.
    for (const Ref<Object>& candidate : candidates)
        if (candidate)
            return Follow(candidate, t);
}

// Unlike Follow, this asks for neither a touch nor a sender and ignores `open`, so it can still
// reset followers after the touch is over.
void FollowTouchControl::RestoreAllFollowTouch()
{
    for (const Ref<FollowTouch>& follower : Followers())
        follower->Restore(FollowTouch::RestoreSeconds);
}
