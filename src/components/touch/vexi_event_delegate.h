#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// Raises the UI camera's messages to its object as events, whichever finger they come from, and keeps the positions of
/// the last gesture. Scripts also read those in UI units.
class VEXIEventDelegate final : public Component
{
public:
    static void Describe(Registry& types);

    using EventParams = Event<void(Ref<VEXIEventDelegate> sender)>;

    /// The rest of the current touch goes to nobody.
    void RemoveEventFocus();

    EventParams OnTouchBegin, OnTouchEnd, OnMoving, OnDoubleTouch, OnSingleClick;

    Vector2 PixelTouchBeginPos, PixelLastTouchPos;
    Vector2 PixelOffsetPos;      ///< The last step.
    Vector2 PixelTotalOffsetPos; ///< Since the press.

private:
    void OnPress(bool isPressed);
    void OnDrag();
    void OnClick() { OnSingleClick(this); }
    void OnDoubleClick() { OnDoubleTouch(this); }

    void TrackTouch();
};
