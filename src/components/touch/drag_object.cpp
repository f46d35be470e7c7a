/*
 * Lets one finger at a time pick up, drag and release an object, in the UI or in a 3D scene. A
 * press records the finger in mTouchID, saves the start transform and raises the depth; drag
 * messages then pass only for that finger. A release asks OnTouchEnd and may start GoBack, whose
 * end lowers the depth again. Event handlers may take over a step by answering true or destroy the
 * object, hence the checks after they run. The tweens share the transform, so a step that needs a
 * settled place ends them first.
 */
#include "components/touch/drag_object.h"

#include "components/touch/current_touch.h"
#include "core/screen/hit_tests.h"
#include "core/screen/screen_units.h"
#include "core/widgets/widget_trees.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/ui_root.h"
#include "platform/ui/widget.h"

namespace
{
constexpr float GlideSeconds = 0.15f;

/// The name, or the layer, of what a 3D object is dragged over.
constexpr std::string_view DragSurface = "DragObjectCollider";

int WrappingNegate(int value)
{
    // Two's complement negation without signed overflow: 5 gives -6 + 1 = -5, and the smallest int
    // gives itself.
    return WrappingAdd(~value, 1);
}
} // namespace

void DragObject::Describe(Registry& types)
{
    using T = DragObject;
    types.Class<T, TransformUtil>("DragObject")
        .Field("TouchEffectPositionBy", &T::TouchEffectPositionBy)
        .Field("TouchEffectScaleBy", &T::TouchEffectScaleBy)
        .Field("TouchEffectRotationBy", &T::TouchEffectRotationBy)
        .Field("EffectDuration", &T::EffectDuration)
        .Field("TouchIncreaseZorder", &T::TouchIncreaseZorder)
        .Field("CanDragMove", &T::CanDragMove)
        .Field("NoTouchEffect", &T::NoTouchEffect)
        .Field("TouchEffectEaseType", &T::TouchEffectEaseType)
        .Field("Tag", &T::Tag)
        .Field("IsSmoothMove", &T::IsSmoothMove)
        .Field("TagGo", &T::TagGo)
        .Field("NotGoBack", &T::NotGoBack)
        .Field("NotGoBackRecoverScaleWithAngle", &T::NotGoBackRecoverScaleWithAngle)
        .Field("TimeScaleIndependentUpdate", &T::TimeScaleIndependentUpdate)
        .Field("GoBackTimeScaleIndependentUpdate", &T::GoBackTimeScaleIndependentUpdate)
        .Field("PreventTouchWhenGoBack", &T::PreventTouchWhenGoBack)
        .Field("TouchDis", &T::TouchDis)
        .Field("IsClicked", &T::IsClicked)
        .NotSaved()
        .Property("StartPos", &T::StartPos, &T::SetStartPos)
        .Property("StartRotation", &T::StartRotation, &T::SetStartRotation)
        .Property("StartScale", &T::StartScale, &T::SetStartScale)
        .Property("TouchID", &T::TouchID)
        .Property("IsTouched", &T::IsTouched)
        .Property("OnDragDeltaScale2D", &T::OnDragDeltaScale2D, &T::SetOnDragDeltaScale2D)
        .Event("OnTouchBegin", &T::OnTouchBegin)
        .Event("OnTouchEnd", &T::OnTouchEnd)
        .Event("OnMoveBegin", &T::OnMoveBegin)
        .Event("OnMoveEnd", &T::OnMoveEnd)
        .Event("OnMoving", &T::OnMoving)
        .Event("OnGoBack", &T::OnGoBack)
        .Event("OnClick", &T::OnClick)
        .Method("GoBack", Overload<bool, bool>(&T::GoBack))
        .Method("GoBack", Overload<float, float, bool, bool>(&T::GoBack))
        .Method("IsGoback", &T::IsGoback)
        .Method("RemoveSelf", &T::RemoveSelf)
        .Defaults(Vector3())
        .Method("OccupyEventFocus", Overload<>(&T::OccupyEventFocus))
        .Method("OccupyEventFocus", Overload<int>(&T::OccupyEventFocus))
        .Method("RemoveEventFocus", &T::RemoveEventFocus)
        .Method("SetPressFalse", &T::SetPressFalse)
        .Method("DelayPressFlase", &T::DelayPressFlase)
        .Method("SaveCurrentTransform", &T::SaveCurrentTransform)
        .Method("IncreaseZorder", &T::IncreaseZorder)
        .Method("CalcHitPosInWorld", &T::CalcHitPosInWorld)
        .Method("SetRealPos", &T::SetRealPos)
        .Message("OnPress", &T::OnPress)
        .Message("OnDragStart", &T::OnDragStart)
        .Message("OnDrag", &T::OnDrag)
        .Message("OnDragEnd", &T::OnDragEnd)
        .Internal("goingBack", &T::goingBack)
        .Internal("gliding", &T::gliding);
}

void DragObject::SuperAwake()
{
    TransformUtil::SuperAwake();
    if (!Is2D())
    {
        // A 3D object without a collider could not be touched. As a trigger, the new one takes
        // part in hit tests without pushing other bodies.
        if (!GetComponent<Collider>())
            Owner().AddComponent<MeshCollider>()->isTrigger = true;
    }
    else if (const Ref<BoxCollider> box = GetComponent<BoxCollider>())
        box->SetEnabled(true);
    else if (!GetComponent<Collider>() && !GetComponent<BoxCollider2D>())
        AddWidgetCollider(Owner());
}

void DragObject::OnDisable()
{
    // An inactive object gets no messages, so it would wait for the release for ever.
    if (!Owner().ActiveInHierarchy())
        mTouchID = Free;
}

bool DragObject::Is2D() const
{
    // The search starts at the parent, so an object without one counts as 3D.
    const Ref<Transform> parent = GetTransform().Parent();
    return parent && parent->Owner().GetComponentInParent<UiRoot>();
}

void DragObject::FinishTweens()
{
    // Completing first puts the transform at its goal instead of half-way; the kill then removes
    // what is left.
    Tweens::Complete(GetTransform());
    Tweens::Kill(GetTransform());
}

// Pressing.

void DragObject::OnPress(bool isPressed)
{
    // Despite its name, IsGoback is true when no go-back is running, so this refuses touches
    // during the way back if PreventTouchWhenGoBack is set.
    if (!Enabled() || (PreventTouchWhenGoBack && !IsGoback()))
        RemoveEventFocus();
    else if (!isPressed)
    {
        // Has to be read before OnNotityPress, because a go-back started there clears mTouchID and
        // the click would be lost.
        const bool byHolder = IsHeldByCurrentTouch();
        const ScopeExit letGo([this] { mTouchID = Free; }); // Also when a handler fails.
        OnNotityPress(false);
        if (byHolder && !IsDestroyed())
            OnNotifyClick();
    }
    else if (!IsTouched())
        BeginPress();
}

// Reached only while no finger holds the object, so a second finger cannot replace the first one's
// start values.
void DragObject::BeginPress()
{
    const Vector3 finger = CurrentTouch::WorldPoint();
    IsClicked = true;
    mTouchID = UiCamera::CurrentTouchId();
    // Must precede the save, or a half-finished effect or go-back would be stored as the start
    // transform.
    FinishTweens();
    SaveCurrentTransform();
    // The grip offset keeps the object from jumping under the finger: grabbed at x 5 while
    // standing at 3, it is 2, and a finger at 9 puts the object at 7.
    TouchDis = finger - GetTransform().Position();
    SetRaised(true);
    OnNotityPress(true);
}

void DragObject::OnNotityPress(bool isPressed)
{
    if (!isPressed)
        return ApplyReleaseRule();

    if (CanDragMove && !Is2D())
        mScaleFactor = CalcGameObjectScaleFactorIn3D();
    // A handler that answers true replaces the built-in touch effect.
    if (!OnTouchBegin(this) && !IsDestroyed() && !NoTouchEffect)
        DoTouchToolEffect();
}

void DragObject::DoTouchToolEffect()
{
    Transform& transform = GetTransform();
    const float seconds = EffectDuration / 2;
    TweenSequence& effect = Tweens::Sequence();
    effect.Append(Tweens::Scale(transform, TouchEffectScaleBy, seconds));
    effect.Join(Tweens::LocalRotate(transform, TouchEffectRotationBy, seconds));
    // The shift is added only within 0.1 of the start place, so an object that stands elsewhere is
    // not displaced.
    if (glm::distance(transform.LocalPosition(), mStartPos) <= 0.1f)
        effect.Join(Tweens::LocalMove(transform, TouchEffectPositionBy, seconds));

    // Relative, so the three values are added to the present scale, rotation and position instead
    // of replacing them.
    effect.SetRelative()
        .SetEase(TouchEffectEaseType == Ease::Unset ? Ease::Linear : TouchEffectEaseType)
        .SetUnscaled(TimeScaleIndependentUpdate)
        .SetTarget(transform);
}

void DragObject::ApplyReleaseRule()
{
    const bool handled = OnTouchEnd(this);
    // A handled release normally ends here. With an OnTouchBegin handler and
    // NotGoBackRecoverScaleWithAngle it goes on, and GoBack then restores scale and rotation but
    // leaves the position alone.
    if (IsDestroyed() || (handled && !(OnTouchBegin && NotGoBackRecoverScaleWithAngle)))
        return;

    // A smooth glide is stopped where it is; other tweens jump to their end first.
    if (!IsSmoothMove)
        Tweens::Complete(GetTransform());
    Tweens::Kill(GetTransform());
    // Without a saved start there is nowhere to return to.
    if (!NotGoBack && hasStart)
        GoBack(EffectDuration, 0, true, handled);
}

void DragObject::OnNotifyClick()
{
    // IsClicked is set at each accepted press, and clearing it during the hold suppresses the
    // click.
    if (!IsClicked || !UiCamera::CurrentTouch())
        return;

    const Vector3 point(CurrentTouch::Position(), 0);
    const Ref<Camera> camera = QZVEXITools::QueryCamera(Owner());
    // The finger must still be over the object, so a release elsewhere is no click. The second
    // test covers objects with a 2D collider.
    if (QZUtils::IsScreenPointHitGameObject(point, Owner(), camera, true) ||
        (GetComponent<Collider2D>() && GameUtils::IsScreenPointHitGameObject2D(point, Owner(), camera, {}, true)))
        OnClick(this);
}

void DragObject::DelayPressFlase()
{
    Log::Message("SetPressFalse");
    OnPress(false);
    OnTouchEnd(this);
}

// Dragging.

void DragObject::OnDragStart()
{
    // Messages of fingers that do not hold the object are ignored, here and in the other drag
    // handlers.
    if (!IsHeldByCurrentTouch())
        return;

    if (!Enabled() || (!IsGoback() && PreventTouchWhenGoBack))
        RemoveEventFocus();
    else if (IsGoback())
    {
        // Ends the touch effect so that the drag starts from a settled transform.
        FinishTweens();
        OnNotifyDragStart();
    }
}

void DragObject::OnNotifyDragStart()
{
    // Measured again although the press did it, as finger and object may have moved since. It also
    // resets the point from which Drag3D takes its first step.
    if (CanDragMove && !Is2D())
        mScaleFactor = CalcGameObjectScaleFactorIn3D();
    OnMoveBegin(this);
    // Local in 2D and world in 3D, matching LocalMove and Move in the two drag methods.
    if (IsSmoothMove)
        mRealPosition = Is2D() ? GetTransform().LocalPosition() : GetTransform().Position();
}

void DragObject::OnDrag(Vector2 delta)
{
    if (!IsHeldByCurrentTouch())
        return;

    // The scale turns screen pixels into UI units.
    if (Enabled() && IsGoback())
        OnNotifyDrag(delta * UiRoot::PixelSizeAdjustment(), Is2D());
    else
        RemoveEventFocus();
}

void DragObject::OnNotifyDrag(Vector2 delta, bool is2D)
{
    // True from OnMoving means that the handler has dealt with the move itself.
    if (OnMoving(this, delta) || IsDestroyed() || !CanDragMove)
        return;

    if (is2D)
        Drag2D(delta / m_onDragDeltaScale2D);
    else
        Drag3D();
}

void DragObject::Drag2D(Vector2 delta)
{
    if (delta == Vector2())
        return;

    // mRealPosition sums up the deltas independently of the lagging transform: after two moves of
    // 10 the glide aims 20 from the start, even if just 4 have been covered. The direct way
    // ignores the delta's size and places the object by finger and grip offset.
    if (IsSmoothMove)
        GlideWith(Tweens::LocalMove(GetTransform(), mRealPosition += Vector3(delta, 0), GlideSeconds));
    else
        GetTransform().SetPosition(CurrentTouch::WorldPoint() - TouchDis);
}

void DragObject::Drag3D()
{
    bool isHit = false;
    const Vector3 point = CalculateTouchPointInWorld(isHit);
    // With no surface under the finger the object waits, and the last point is kept for the next
    // hit.
    if (!isHit)
        return;

    // The exchange yields the previous point and stores the new one. A finger that travels 4 on
    // the surface with factor 0.5 moves the object by 2.
    const Vector3 step = (point - std::exchange(mDrag3DObjectLastPosInWorld, point)) * mScaleFactor;
    if (IsSmoothMove)
        GlideWith(Tweens::Move(GetTransform(), mRealPosition += step, GlideSeconds));
    else
        GetTransform().Translate(step, true);
}

void DragObject::GlideWith(Tween& move)
{
    // Two glides at once would pull the object towards different goals.
    if (gliding)
        gliding->Kill();
    gliding = move.SetEase(Ease::OutQuad);
}

void DragObject::OnDragEnd()
{
    if (!IsHeldByCurrentTouch())
        return;

    if (Enabled() && IsGoback())
        OnNotifyDragEnd();
    else
        RemoveEventFocus();
}

// Answers the first hit that is a drag surface and not the object itself. On a miss the zero
// vector means nothing, so callers must look at isHit.
Vector3 DragObject::CalculateTouchPointInWorld(bool& isHit) const
{
    const Ray ray = Camera::Main()->ScreenPointToRay(CurrentTouch::Position());
    for (const RaycastHit& hit : Physics::RaycastAll(ray))
    {
        const SceneObject& object = hit.collider->Owner();
        isHit =
            &object != &Owner() && (object.Name() == DragSurface || object.Layer() == Layers::NameToLayer(DragSurface));
        if (isHit)
            return hit.point;
    }
    isHit = false;
    return {};
}

// Relates the object's distance from the camera to that of the surface: 5 against 10 gives 0.5, so
// a nearer object moves less and keeps pace with the finger on screen. The result is capped at 1,
// and a miss gives 0, which holds the object still until it is measured again. It also sets the
// last point for Drag3D.
float DragObject::CalcGameObjectScaleFactorIn3D()
{
    bool isHit = false;
    mDrag3DObjectLastPosInWorld = CalculateTouchPointInWorld(isHit);
    const Vector3 eye = Camera::Main()->GetTransform().Position();
    return isHit ? Clamp01(glm::distance(GetTransform().Position(), eye) /
                           glm::distance(eye, mDrag3DObjectLastPosInWorld))
                 : 0;
}

Vector3 DragObject::CalcHitPosInWorld() const
{
    const Ray ray = (Is2D() ? UiCamera::GetCamera() : Camera::Main())->ScreenPointToRay(CurrentTouch::Position());
    const std::optional<RaycastHit> hit = Physics::Raycast(ray, Physics::Unlimited, Layers::Everything);
    // A miss gives the zero vector, which looks the same as a hit at the origin.
    return hit ? hit->point : Vector3();
}

// Going back, and going away.

void DragObject::GoBack(float duration, float delay, bool isRemoveEf, bool withOutPostion)
{
    // Leftover tweens would fight the way back over the same transform.
    FinishTweens();

    Transform& transform = GetTransform();
    TweenSequence& way = Tweens::Sequence();
    way.Append(Tweens::Scale(transform, mStartScale, duration));
    // Normalized because the start rotation can be set from outside to a quaternion that is not of
    // unit length.
    way.Join(Tweens::LocalRotate(transform, ToEuler(Normalized(mStartRotation)), duration));
    if (!withOutPostion)
        way.Join(Tweens::LocalMove(transform, mStartPos, duration));

    // The handle is what IsGoback looks at while the object is on its way.
    goingBack = way.SetEase(Ease::OutQuad)
                    .SetDelay(delay)
                    .SetUnscaled(TimeScaleIndependentUpdate || GoBackTimeScaleIndependentUpdate)
                    .SetTarget(transform)
                    .OnComplete({this, &DragObject::OnToolGoback});
    if (isRemoveEf)
        RemoveEventFocus();
}

bool DragObject::IsGoback() const
{
    // True when no go-back is under way, the opposite of what the name suggests.
    return !goingBack || !goingBack->IsActive();
}

void DragObject::OnToolGoback()
{
    SetRaised(false);
    // Cleared before the notification, so whoever is told already finds the object at rest.
    goingBack = nullptr;
    OnNotifyGoBack();
}

void DragObject::RemoveSelf(Vector3 offset)
{
    // The finger is released and the component disabled first, so a new press cannot grab the
    // object while it slides and fades away.
    RemoveEventFocus();
    SetEnabled(false);
    Tweens::LocalMove(GetTransform(), GetTransform().LocalPosition() + offset, EffectDuration)
        .SetEase(Ease::Linear)
        .SetUnscaled(TimeScaleIndependentUpdate);
    QZVEXITools::FadeOutChildren(Owner(), EffectDuration, false, true);
    Destroy(Owner(), EffectDuration);
}

// The touch.

void DragObject::OccupyEventFocus()
{
    if (UiCamera::CurrentTouch())
        OccupyEventFocus(UiCamera::CurrentTouchId());
}

void DragObject::OccupyEventFocus(int touchID)
{
    // Makes the given touch the current one for this scope, since BeginPress takes the finger's
    // position and id from the current touch.
    const UiCamera::TouchScope scope(touchID);
    OnPress(true);
    UiCamera::CurrentTouch()->HandOver(Owner());
}

int DragObject::RemoveEventFocus()
{
    // Passing the held id lets the touch be dropped even when the current touch does not concern
    // this object.
    CurrentTouch::DropFor(Owner(), IsTouched() ? std::optional(mTouchID) : std::nullopt);
    // Answers the id that was held, or Free if there was none.
    return std::exchange(mTouchID, Free);
}

// The start transform and the depth.

void DragObject::SaveCurrentTransform()
{
    const Transform& transform = GetTransform();
    SetStartPos(transform.LocalPosition());
    SetStartRotation(transform.LocalRotation());
    SetStartScale(transform.LocalScale());
}

void DragObject::SetStartPos(Vector3 value)
{
    mStartPos = value;
    // Setting any one of the three start values is enough to allow a go-back on release.
    hasStart = true;
}

void DragObject::SetStartRotation(Quaternion value)
{
    mStartRotation = value;
    hasStart = true;
}

void DragObject::SetStartScale(Vector3 value)
{
    mStartScale = value;
    hasStart = true;
}

void DragObject::RestoreSavedTransform(float t, bool depth, bool doKill, EventRestoreTransformFinish call)
{
    // Or the next go-back would lower the restored depths once more.
    if (depth)
        SetRaised(false);
    TransformUtil::RestoreSavedTransform(t, depth, doKill, std::move(call));
}

void DragObject::SetRaised(bool raised)
{
    // raisedBy remembers the amount actually added: if TouchIncreaseZorder changes from 100 to 50
    // during a hold, the depth is still lowered by 100. A second raise does nothing, and lowering
    // what is not raised adds 0.
    if (raised && raisedBy == 0)
        QZVEXITools::SetChildrenZOrder(Owner(), raisedBy = TouchIncreaseZorder);
    else if (!raised)
        QZVEXITools::SetChildrenZOrder(Owner(), WrappingNegate(std::exchange(raisedBy, 0)));
}

void DragObject::IncreaseZorder(SceneObject& go, bool isPositive)
{
    // Leaves raisedBy alone, so the caller has to balance each raise with a lowering.
    QZVEXITools::SetChildrenZOrder(go, isPositive ? TouchIncreaseZorder : WrappingNegate(TouchIncreaseZorder));
}

void DragObject::SetOnDragDeltaScale2D(Vector2 value)
{
    // Drag2D divides by this scale, so a zero axis is replaced by a tiny value.
    for (const int axis : {0, 1})
        m_onDragDeltaScale2D[axis] = value[axis] == 0 ? 0.0000001f : value[axis];
}
