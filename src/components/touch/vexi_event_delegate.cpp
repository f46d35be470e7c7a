/*
 * Turns the press, drag and click messages sent to an object into events that carry the component
 * itself. Press and drag store the pixel positions first, so a listener can read the gesture from
 * the sender. A press sets the start that `TrackTouch` later measures from. The properties in UI
 * units store nothing: they are converted from the pixel fields at each read.
 */
#include "components/touch/vexi_event_delegate.h"

#include "components/touch/current_touch.h"
#include "core/screen/screen_units.h"
#include "platform/reflect/registry.h"
#include "platform/ui/ui_camera.h"

namespace
{
// The field is a template argument, so that each property gets a plain function of its own to
// register.
template <Vector2 VEXIEventDelegate::*Pixels>
Vector2 InUiUnits(const VEXIEventDelegate& relay)
{
    return QZVEXITools::Pixel2Vexi(relay.*Pixels);
}
} // namespace

void VEXIEventDelegate::Describe(Registry& types)
{
    using T = VEXIEventDelegate;
    types.Class<T, Component>("VEXIEventDelegate")
        .Event("OnTouchBegin", &T::OnTouchBegin)
        .Event("OnTouchEnd", &T::OnTouchEnd)
        .Event("OnMoving", &T::OnMoving)
        .Event("OnDoubleTouch", &T::OnDoubleTouch)
        .Event("OnSingleClick", &T::OnSingleClick)
        .Field("PixelTouchBeginPos", &T::PixelTouchBeginPos)
        .Field("PixelLastTouchPos", &T::PixelLastTouchPos)
        .Field("PixelOffsetPos", &T::PixelOffsetPos)
        .Field("PixelTotalOffsetPos", &T::PixelTotalOffsetPos)
        .Property("VexiTouchBeginPos", &InUiUnits<&T::PixelTouchBeginPos>)
        .Property("VexiLastTouchPos", &InUiUnits<&T::PixelLastTouchPos>)
        .Property("VexiOffsetPos", &InUiUnits<&T::PixelOffsetPos>)
        .Property("VexiTotalOffsetPos", &InUiUnits<&T::PixelTotalOffsetPos>)
        .Method("RemoveEventFocus", &T::RemoveEventFocus)
        .Message("OnPress", &T::OnPress)
        .Message("OnDrag", &T::OnDrag)
        .Message("OnClick", &T::OnClick)
        .Message("OnDoubleClick", &T::OnDoubleClick);
}

void VEXIEventDelegate::RemoveEventFocus()
{
    // Scripts can call this at any time, so there may be no current touch.
    if (const Ref<TouchRecord> touch = UiCamera::CurrentTouch())
        touch->Drop();
}

void VEXIEventDelegate::OnPress(bool isPressed)
{
    if (isPressed)
    {
        PixelTouchBeginPos = PixelLastTouchPos = CurrentTouch::Position();
        OnTouchBegin(this);
    }
    else
    {
        // Comes before the event, so that its listeners see where the finger was lifted.
        TrackTouch();
        OnTouchEnd(this);
    }
}

void VEXIEventDelegate::OnDrag()
{
    TrackTouch();
    OnMoving(this);
}

void VEXIEventDelegate::TrackTouch()
{
    // Reads the current touch without a check, so call this only while a touch message is being
    // handled.
    PixelOffsetPos = UiCamera::CurrentTouch()->delta;
    PixelLastTouchPos = CurrentTouch::Position();
    // Needs the new last position from the line above: pressed at (100, 200) and now at (130,
    // 190), it gives (30, -10).
    PixelTotalOffsetPos = PixelLastTouchPos - PixelTouchBeginPos;
}
