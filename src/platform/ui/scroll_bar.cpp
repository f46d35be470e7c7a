/*
 * Converts both ways between a value from 0 to 1 and the thumb's place on its track. The two ends
 * of the way are worked out anew from the present widget sizes at each call. A touch goes through
 * `SetValue`, which raises the event, while a scroll view uses `Show`, so the two do not set each
 * other off in circles.
 */
#include "platform/ui/scroll_bar.h"

#include "platform/reflect/registry.h"
#include "platform/ui/ui_camera.h"

void ScrollBar::Describe(Registry& types)
{
    types.Class<ScrollBar, Component>("ScrollBar")
        .Property("value", &ScrollBar::Value, &ScrollBar::SetValue)
        .Event("OnChange", &ScrollBar::OnChange)
        .Field("thumb", &ScrollBar::thumb)
        .Message("OnPress", &ScrollBar::OnPress)
        .Message("OnDrag", &ScrollBar::OnDrag);
}

void ScrollBar::SetValue(float newValue)
{
    if (Clamp01(newValue) == value)
        return;
    Show(newValue);
    OnChange();
}

void ScrollBar::Show(float newValue)
{
    value = Clamp01(newValue);
    if (const auto travel = Travel())
        thumb->GetTransform().SetLocalPosition(Lerp(travel->first, travel->second, value));
}

std::optional<std::pair<Vector3, Vector3>> ScrollBar::Travel() const
{
    const Ref<Widget> track = thumb ? GetComponent<Widget>() : nullptr;
    if (!track || track == thumb)
        return std::nullopt;

    // A track 200 wide with a thumb 40 wide leaves 80 on either side of the middle. The minus puts
    // the 0 of a vertical bar at the top, as y points up.
    const Vector2 room = glm::max(track->Size() - thumb->Size(), 0.0f) / 2.0f;
    const Vector2 reach = track->Width() >= track->Height() ? Vector2(room.x, 0) : Vector2(0, -room.y);
    const Vector2 middle = track->Area().Center() - thumb->Area().Center();
    return std::pair(Vector3(middle - reach, 0), Vector3(middle + reach, 0));
}

void ScrollBar::OnPress(bool pressed)
{
    const Ref<TouchRecord> touch = UiCamera::CurrentTouch();
    const Ref<Camera> camera = UiCamera::GetCamera();
    const auto travel = Travel();
    if (!pressed || !Enabled() || !touch || !camera || !travel)
        return;

    const Vector2 point = GetTransform().InverseTransformPoint(camera->ScreenToWorldPoint({touch->position, 0}));
    const Vector2 start = Vector2(travel->first) + thumb->Area().Center(), way = travel->second - travel->first;
    // The share of the way that lies before the finger: with a way of (160, 0), a point 40 past
    // the start gives 40 * 160 / 25600 = 0.25.
    SetValue(glm::dot(point - start, way) / glm::dot(way, way));
}
