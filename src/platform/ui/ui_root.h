#pragma once

#include "platform/scene/scene_object.h"

/// The top of a tree of widgets. Below it the screen is `Height` units high, whatever its pixels, with the origin at
/// its centre. At its creation it scales its object to suit the UI camera, and adds a `Panel` unless there is one.
class UiRoot final : public Component
{
public:
    static void Describe(Registry& types);

    static constexpr float Height = 768;

    /// A new object "UI Root" on the UI layer, with a child "Camera" that carries a `UiCamera`.
    static Ref<UiRoot> Create();

    /// UI units per screen pixel.
    static float PixelSizeAdjustment();

    /// The size of the screen in UI units.
    static Vector2 ScreenSize();

private:
    void OnCreate() override;
};
