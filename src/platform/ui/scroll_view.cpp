/*
 * Moves content behind a panel's clip region in answer to a finger, a scroll bar or its own
 * momentum. A press takes hold and drags move the content at once, while the late frame turns the
 * distance dragged into a velocity. Letting go after a drag hands that velocity to coasting, which
 * ends at rest or in a spring back within the bounds. The limits are measured afresh from the
 * widgets whenever they are needed, as moves that would align content and view. The relay at the
 * end connects touch messages to a view, and its press has to come before its drags.
 */
#include "platform/ui/scroll_view.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/ui/panel_spring.h"
#include "platform/ui/ui_camera.h"
#include "platform/ui/widget_index.h"

#include <algorithm>

namespace
{
// Rates are per second: in that time a value shrinks by e to their power.
constexpr float Friction = 3.5f;
constexpr float FrictionBeyondEnd = 35;
constexpr float VelocityMemory = 25;
constexpr float SpringStrength = 12;

// In UI units.
constexpr float RestingSpeed = 12;
constexpr float SoftEdge = 120; ///< This far beyond an end, a drag counts a quarter; at the end itself, a half.
constexpr float Unnoticeable = 0.05f;
} // namespace

void ScrollView::Describe(Registry& types)
{
    using enum ScrollMovement;
    types.Enum<ScrollMovement>(
        "ScrollMovement",
        {{"Horizontal", Horizontal}, {"Vertical", Vertical}, {"Unrestricted", Unrestricted}, {"Custom", Custom}});

    types.Class<ScrollView, Component>("ScrollView")
        .Field("movement", &ScrollView::movement)
        .Field("customMovement", &ScrollView::customMovement)
        .Property("scrollBar", &ScrollView::GetScrollBar, &ScrollView::SetScrollBar)
        .Saved()
        .Event("OnDragStarted", &ScrollView::OnDragStarted)
        .Event("OnDragFinished", &ScrollView::OnDragFinished)
        .Event("OnStoppedMoving", &ScrollView::OnStoppedMoving)
        .Property("panel", &ScrollView::GetPanel)
        .Property("bounds", &ScrollView::ContentBounds)
        .Method("MoveRelative", &ScrollView::MoveRelative)
        .Method("ResetPosition", &ScrollView::ResetPosition)
        .Method("RestrictWithinBounds", &ScrollView::RestrictWithinBounds)
        .Method("Stop", &ScrollView::Stop)
        .Internal("bar", &ScrollView::scrollBar);
}

void ScrollView::OnCreate()
{
    restingOffset = GetPanel().clipOffset;
    UpdateBar();
}

// Forgets the touch without raising an event. Later drags of the same finger are ignored until it
// presses anew, since they no longer match a holder.
void ScrollView::OnDisable()
{
    holder.reset();
    dragging = coasting = false;
}

Bounds ScrollView::ContentBounds() const
{
    return WidgetBounds(Owner(), GetTransform()).value_or(Bounds());
}

Vector2 ScrollView::Axes() const
{
    switch (movement)
    {
    case ScrollMovement::Horizontal: return {1, 0};
    case ScrollMovement::Vertical: return {0, 1};
    case ScrollMovement::Custom: return customMovement;
    default: return {1, 1};
    }
}

Vector2 ScrollView::WayTo(Vector2 fraction) const
{
    const Rect view = GetPanel().View();
    const Bounds content = ContentBounds();
    // For a view from 0 to 100 and content from 0 to 300 across, the start is 0 away and the range
    // is -200, so the fraction 0.5 gives -100. Vertically the signs turn round, because the start
    // is at the top.
    const Vector2 toStart(view.Min().x - content.Min().x, view.Max().y - content.Max().y);
    const Vector2 range = glm::max(Vector2(content.size) - view.Size(), 0.0f) * Vector2(-1, 1);
    // Axes are only switched on or off here: a custom factor scales drags, not the positions that
    // a bar can reach.
    return (toStart + range * fraction) * Vector2(CanMoveHorizontally(), CanMoveVertically());
}

Vector2 ScrollView::WayBack() const
{
    const Rect view = GetPanel().View();
    const Bounds content = ContentBounds();

    Vector2 way;
    // With a view from 0 to 100 and content from 50 to 350, the edges join at -50 and -250. No
    // move is wanted, but 0 lies outside that span, so the nearest limit, -50, is the way back.
    for (const int axis : {0, 1})
    {
        // Any move between the one that joins the lower edges and the one that joins the upper edges is within bounds.
        const auto [least, most] =
            std::minmax({view.Min()[axis] - content.Min()[axis], view.Max()[axis] - content.Max()[axis]});
        const bool small = content.size[axis] < view.Size()[axis];
        const float wanted = small ? (GetPanel().clipOffset - restingOffset)[axis] : 0;
        // Tiny remainders count as none, so that callers may compare with zero and rounding does
        // not start a spring.
        if (const float move = std::min(std::max(wanted, least), most);
            Axes()[axis] != 0 && std::abs(move) > Unnoticeable)
            way[axis] = move;
    }
    return way;
}

void ScrollView::Press(bool pressed)
{
    const Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    // While one finger holds the view, others can neither take it nor release it.
    if (!IsActiveAndEnabled() || (holder && touch && holder != UiCamera::CurrentTouchId()))
        return;

    if (!pressed)
        LetGo();
    else if (touch)
    {
        // A view that is caught on its way coasts on, at no speed, once it is let go: that stop is announced too.
        const bool caught = coasting || PanelSpring::IsRunningOn(Owner());
        // This clears `coasting` and ends the spring, so `caught` has to be read before it.
        Stop();
        coasting = caught;
        holder = UiCamera::CurrentTouchId();
        lastTouch = touch->position;
        draggedThisFrame = {};
    }
}

void ScrollView::LetGo()
{
    holder.reset();
    // After a drag the view coasts even when it is already out of bounds: `Coast` starts the
    // spring once the speed is spent. Without a drag there is no speed to wait for, so it is
    // brought back at once.
    coasting |= dragging;
    if (std::exchange(dragging, false))
        OnDragFinished();
    else if (!coasting && !PanelSpring::IsRunningOn(Owner()))
        RestrictWithinBounds(false);
}

void ScrollView::Drag()
{
    const Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    const Ref<Camera> camera = UiCamera::GetCamera();
    if (!touch || !camera || holder != UiCamera::CurrentTouchId())
        return;

    // Both points are converted with the present transform. The object itself moves with the
    // content, so a point kept in its space from the last drag would already be out of date.
    const auto inOwnSpace = [&](Vector2 pixel) {
        return Vector2(GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({pixel, 0})));
    };
    Vector2 distance = (inOwnSpace(touch->position) - inOwnSpace(std::exchange(lastTouch, touch->position))) * Axes();

    // Opposite signs mean that the drag leads further out. At 120 beyond the end, 0.5 / (1 + 1)
    // lets a quarter of it through; drags towards the bounds keep their full length.
    const Vector2 back = WayBack();
    for (const int axis : {0, 1})
        if (back[axis] * distance[axis] < 0)
            distance[axis] *= 0.5f / (1 + std::abs(back[axis]) / SoftEdge);

    // Summed, as several drags may arrive before the late frame turns them into a velocity.
    draggedThisFrame += distance;
    MoveRelative(distance);
    if (!std::exchange(dragging, true))
        OnDragStarted();
}

void ScrollView::OnLateFrame()
{
    const float seconds = Time::UnscaledDeltaTime();
    // A new version means that widgets have changed, and with them perhaps the length of the
    // content that the bar stands for.
    if (barVersion != State<WidgetIndex>().Version())
        UpdateBar();

    // At 60 frames per second the velocity keeps exp(-25 / 60), about 66%, of its old value and
    // takes the rest from this frame. A finger that rests before it lifts therefore leaves hardly
    // any fling. A frame of no length is passed over, which avoids a division by zero and keeps
    // the distance for the next one.
    if (holder && !UiCamera::GetTouch(*holder, false))
        LetGo(); // What was pressed has gone, or has given the touch away, so no release will come.
    else if (holder && seconds > 0)
        velocity = Lerp(std::exchange(draggedThisFrame, {}) / seconds, velocity, std::exp(-VelocityMemory * seconds));
    else if (!holder && coasting)
        Coast(seconds);
}

void ScrollView::Coast(float seconds)
{
    // From here on the spring moves the content, and `OnSprung` announces the stop.
    if (PanelSpring::IsRunningOn(Owner()))
    {
        coasting = false;
        return;
    }

    // Each axis slows by itself, so one that is past its end brakes ten times as hard while the
    // other glides on.
    const Vector2 back = WayBack();
    for (const int axis : {0, 1})
        velocity[axis] *= std::exp(-(back[axis] != 0 ? FrictionBeyondEnd : Friction) * seconds);

    // Within bounds, a fling of 1200 units per second falls to 12 after ln(100) / 3.5, about 1.3
    // seconds. When a spring has to follow, the stop is not announced yet.
    coasting = glm::length(velocity) > RestingSpeed && IsFinite(velocity);
    if (coasting)
        MoveRelative(velocity * seconds);
    else if (!RestrictWithinBounds(false))
        OnStoppedMoving();
}

void ScrollView::OnSprung(bool arrived)
{
    UpdateBar();
    OnMoved();
    if (arrived)
        OnStoppedMoving();
}

void ScrollView::MoveRelative(Vector2 distance)
{
    GetPanel().ScrollBy(distance);
    UpdateBar();
    OnMoved();
}

void ScrollView::ResetPosition()
{
    Stop();
    MoveRelative(WayTo({}));
    // Taken after the move, so that small content returns to this place from now on.
    restingOffset = GetPanel().clipOffset;
}

bool ScrollView::RestrictWithinBounds(bool instant)
{
    const Vector2 back = WayBack();
    if (back == Vector2())
        return false;

    // Needed for the instant move too, or leftover speed would carry the content out again.
    Stop();
    if (instant)
        MoveRelative(back);
    else
        PanelSpring::Begin(Owner(), GetPanel().PositionAfter(back), SpringStrength);
    return true;
}

void ScrollView::Stop()
{
    coasting = false;
    velocity = {};
    PanelSpring::StopOn(Owner());
}

void ScrollView::SetScrollBar(const Ref<ScrollBar>& bar)
{
    // The old bar is unsubscribed first; otherwise it would go on moving this view, and setting
    // the same bar twice would subscribe twice.
    if (scrollBar)
        scrollBar->OnChange.Remove({this, &ScrollView::FollowBar});
    if ((scrollBar = bar))
        scrollBar->OnChange.Add({this, &ScrollView::FollowBar});
    // Before creation this would add a panel too early through `GetPanel`; `OnCreate` sets the bar
    // then.
    if (IsCreated())
        UpdateBar();
}

void ScrollView::FollowBar()
{
    if (!scrollBar)
        return;

    // The bar keeps the very value that it was given, so it is not set again from the new position.
    const Vector2 axis = movement == ScrollMovement::Vertical ? Vector2(0, 1) : Vector2(1, 0);
    coasting = false;
    GetPanel().ScrollBy(WayTo(Vector2(scrollBar->Value())) * axis);
    OnMoved();
}

void ScrollView::UpdateBar()
{
    barVersion = State<WidgetIndex>().Version();
    if (!scrollBar)
        return;

    const int axis = movement == ScrollMovement::Vertical;
    // With a start 50 away and an end -150 away, the bar shows 50 / 200 = 0.25. The two are equal
    // when the content fits or the axis is locked, and dividing by their difference would fail.
    const float toStart = WayTo(Vector2(0))[axis], toEnd = WayTo(Vector2(1))[axis];
    scrollBar->Show(toStart == toEnd ? 0 : toStart / (toStart - toEnd));
}

void ScrollDragRelay::Describe(Registry& types)
{
    types.Class<ScrollDragRelay, Component>("ScrollDragRelay")
        .Field("scrollView", &ScrollDragRelay::scrollView)
        .Message("OnPress", &ScrollDragRelay::OnPress)
        .Message("OnDrag", &ScrollDragRelay::OnDrag);
}

void ScrollDragRelay::OnFirstFrame()
{
    // Touches are found by casting rays at colliders, so without one no message would arrive here.
    if (!GetComponent<PhysicsCollider>())
        AddWidgetCollider(Owner());
}

void ScrollDragRelay::OnPress(bool pressed)
{
    if (const Ref<ScrollView> view = View(); view && Enabled())
        view->Press(pressed);
}

// The distance in the message is left aside: it is in screen pixels, and the view measures the way
// in its own space.
void ScrollDragRelay::OnDrag()
{
    if (const Ref<ScrollView> view = View(); view && Enabled())
        view->Drag();
}
