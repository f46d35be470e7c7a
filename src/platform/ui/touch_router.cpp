/*
 * Follows each finger from press to release and sends the matching messages to the objects
 * concerned. Once a frame all touches are routed, and then the records of fingers that have gone
 * are removed. While a finger is handled its record is the current touch, and handlers may change
 * its receivers, so these are read again for each message.
 */
#include "platform/ui/touch_router.h"

#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/ui/ui_root.h"
#include "platform/window/input.h"

#include <algorithm>

namespace
{
// In UI units. A small child's tap is never quite still.
constexpr float DragThreshold = 6;
// Wider than the drag threshold, so a tap that slips 10 units sends drag messages and still counts
// as a click.
constexpr float ClickTolerance = 30;

constexpr double DoubleClickSeconds = 0.35;

float InUnits(Vector2 pixels)
{
    return glm::length(pixels) * UiRoot::PixelSizeAdjustment();
}

void Send(Ref<SceneObject> receiver, std::string_view message, const Variant& argument = {})
{
    if (receiver)
        receiver->SendMessage(message, argument);
}
} // namespace

TouchRouter::TouchRouter()
{
    everyFrame = Engine::Current().On(Stage::Touch).Subscribe([this, &input = State<Input>()] {
        for (const Touch& touch : input.Touches())
            Route(touch);

        // Also the records that were asked for without a finger to go with them.
        std::erase_if(fingers, [&](const auto& entry) {
            return std::ranges::none_of(input.Touches(),
                                        [&](const Touch& touch) { return touch.id == entry.first && !touch.IsOver(); });
        });
    });
}

Ref<TouchRecord> TouchRouter::RecordOf(int id, bool create)
{
    return create || fingers.contains(id) ? fingers[id].record : nullptr;
}

void TouchRouter::Route(const Touch& touch)
{
    // The reference outlasts handlers that ask for other fingers' records, because inserting into
    // a `std::map` moves no entries.
    Finger& finger = fingers[touch.id];
    if (touch.phase == TouchPhase::Began)
        finger = {.pressedAt = touch.position};

    // Opened after the reset above; before it, handlers would be given the record of the previous
    // touch.
    const UiCamera::TouchScope scope(touch.id);
    if (touch.phase == TouchPhase::Began)
        return Press(finger);

    finger.record->delta = {};
    if (touch.delta != Vector2())
        Move(finger, touch);
    if (touch.IsOver())
        Release(finger, touch.phase == TouchPhase::Ended);
}

void TouchRouter::Press(Finger& finger)
{
    TouchRecord& record = *finger.record;
    record.position = finger.pressedAt;
    record.touchBegan = record.pressStarted = true;
    record.current = record.pressed = record.dragged = UiCamera::Pick(record.position);
    Send(record.pressed, "OnPress", true);
}

void TouchRouter::Move(Finger& finger, const Touch& touch)
{
    TouchRecord& record = *finger.record;
    record.position = touch.position;
    record.delta = touch.delta;
    record.totalDelta += touch.delta;
    record.touchBegan = false;
    record.last = std::exchange(record.current, UiCamera::Pick(record.position));
    // Once set it stays, so a finger that wanders off and comes back does not click.
    finger.strayed |= InUnits(record.position - finger.pressedAt) > ClickTolerance;

    // Moves of 3 units each pass the threshold at the third, and the first drag message then
    // carries all 9. The threshold counts from the last hand-over, so an heir has to be dragged
    // that far anew.
    if (!record.dragStarted && record.dragged && InUnits(record.totalDelta) > DragThreshold)
    {
        record.dragStarted = true;
        record.delta = record.totalDelta; // Nothing of the way so far is lost.
        Send(record.dragged, "OnDragStart");
    }
    // Asked again, since the handler of the start may have handed the touch on or dropped it,
    // which clears the flag.
    if (record.dragStarted)
        Send(record.dragged, "OnDrag", record.delta);
}

void TouchRouter::Release(Finger& finger, bool lifted)
{
    TouchRecord& record = *finger.record;
    if (record.dragStarted)
        Send(record.dragged, "OnDragEnd");

    // A handler that hands the touch on at this late moment would leave its heir pressed for good.
    const Ref<SceneObject> released = record.pressed;
    record.pressStarted = false;
    Send(released, "OnPress", false);
    if (record.pressed != released)
        return Send(record.pressed, "OnPress", false);

    // No click follows a cancelled touch, or one that ended over another object or was given away
    // during the release.
    if (!lifted || finger.strayed || !released || record.current != released)
        return;

    const bool second = lastClicked == released && Time::UnscaledTime() - lastClickTime < DoubleClickSeconds;
    // Cleared after a pair, so three quick taps give a click, a click with a double click, and a
    // plain click.
    lastClicked = second ? nullptr : released;
    lastClickTime = Time::UnscaledTime();
    Send(record.pressed, "OnClick");
    if (second)
        Send(record.pressed, "OnDoubleClick");
}
