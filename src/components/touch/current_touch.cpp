/*
 * Finds the touch being handled, converts its position and cuts touches off from an object. The
 * drop functions share one test, which spares touches that neither pressed nor drag the object.
 */
#include "components/touch/current_touch.h"

#include "platform/base/errors.h"
#include "platform/base/state.h"
#include "platform/ui/ui_camera.h"
#include "platform/window/input.h"

namespace
{
/// Answers whether there was anything to drop.
bool DropIfOn(const Ref<TouchRecord>& touch, const SceneObject& object)
{
    if (!touch || (touch->pressed != &object && touch->dragged != &object))
        return false;
    touch->Drop();
    return true;
}
} // namespace

Vector2 CurrentTouch::Position()
{
    const Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    if (!touch)
        throw NullReferenceError("There is no touch to ask about: this works only while a touch message is handled");
    return touch->position;
}

Vector3 CurrentTouch::WorldPoint()
{
    return UiCamera::GetCamera()->ScreenToWorldPoint({Position(), 0});
}

void CurrentTouch::DropFor(const SceneObject& object, std::optional<int> heldId)
{
    // The held touch is tried only if the current one did not concern the object, so a single call
    // drops at most one touch.
    if (!DropIfOn(UiCamera::CurrentTouch(), object) && heldId)
        DropIfOn(UiCamera::GetTouch(*heldId, false), object);
}

void CurrentTouch::DropOthersFor(const SceneObject& object)
{
    // Skips the current finger, which the caller goes on using.
    for (const Touch& touch : State<Input>().Touches())
        if (touch.id != UiCamera::CurrentTouchId())
            DropIfOn(UiCamera::GetTouch(touch.id, false), object);
}
