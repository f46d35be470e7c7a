#pragma once

#include "platform/scene/component.h"

/// Fits cameras to screens that are wider than the 1363 x 768 that the app is laid out for, with black bars at the
/// sides. As a component, it fits the first camera on or below its object, once, at creation.
class AndroidAdapter final : public Component
{
public:
    static void Describe(Registry& types);

    /// Whether the screen is wider than 16:9.
    static bool IsFullScreen();

    /// The screen's aspect over the design's: above 1 on wider screens.
    static float GetScreenWidthFit();

    /// Narrows every camera to 16:9, but for those of the background, the screenshots and the loading screen.
    static void SetCameraRect();

    /// Narrows the main camera to the design's aspect.
    static void ResetMainCameraRect();

private:
    void OnCreate() override;
};
