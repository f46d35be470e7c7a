#pragma once

#include "platform/base/event.h"
#include "platform/ui/widget.h"

/// Raises `OnClicked` when its object is tapped. At its creation an object without a collider gets one of the size of
/// its widgets.
class Button final : public Component
{
public:
    static void Describe(Registry& types);

    /// Switches the object's colliders, so that touches go through a button that is off.
    void SetTouchable(bool touchable);

    Event<void()> OnClicked;

    /// Its widget is darkened while the button is held. By default the button's own object.
    Ref<SceneObject> tweenTarget;

private:
    void OnCreate() override;
    void OnDisable() override { Shade(false); }
    void OnPress(bool pressed) { Shade(pressed && Enabled()); }
    void OnClick();

    void Shade(bool held);
};
