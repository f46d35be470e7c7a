#include "components/touch/current_touch.h"

#include "platform/ui/ui_camera.h"

Vector2 CurrentTouch::Position()
{
    return UiCamera::CurrentTouch()->position;
}

Vector3 CurrentTouch::WorldPoint()
{
    return UiCamera::GetCamera()->ScreenToWorldPoint({Position(), 0});
}

void CurrentTouch::DropFor(const SceneObject& object, std::optional<int> heldId)
{
    Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    if (!touch || (touch->pressed != &object && touch->dragged != &object))
        touch = heldId ? UiCamera::GetTouch(*heldId, false) : nullptr;
    if (touch)
        touch->Drop();
}
