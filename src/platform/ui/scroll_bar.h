#pragma once

#include "platform/base/event.h"
#include "platform/ui/widget.h"

/// How far a scroll view has moved: 0 shows its left or top end, 1 the other. With a widget on its object and a
/// `thumb`, it shows that too, along the widget's longer side, and a collider on the object lets a finger set it.
class ScrollBar final : public Component
{
public:
    static void Describe(Registry& types);

    float Value() const { return value; }

    /// Clamped to 0..1. Setting the value it has does nothing.
    void SetValue(float newValue);

    /// Follows its view, without raising `OnChange`.
    void Show(float newValue);

    Event<void()> OnChange;
    Ref<Widget> thumb; ///< On a child.

private:
    /// The thumb's local positions at the values 0 and 1.
    std::optional<std::pair<Vector3, Vector3>> Travel() const;

    void OnPress(bool pressed);
    void OnDrag() { OnPress(true); }

    float value = 0;
};
