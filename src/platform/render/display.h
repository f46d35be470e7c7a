#pragma once

#include "platform/base/event.h"
#include "platform/render/render_texture.h"

/// Makes the picture on the screen: `State<Display>()`. With a window it draws every frame. Headless, only the cameras
/// that have a target texture do, and the screen is drawn when someone reads it.
class Display
{
public:
    Display();

    /// Draws the screen as things stand now, and gives its pixels as `RGB24`.
    Image Capture();

    /// The same for a part. Throws `RangeError` when that reaches outside.
    Image Capture(PixelRect area);

    /// Raised after the cameras whenever the screen is drawn, for what lies over them all; see `Graphics`. With a
    /// window that is after `Stage::Overlay`.
    Event<void()> OnOverlay;

    /// Makes the active render texture, or else the screen, the GPU's target, and answers its extent.
    PixelRect BindActiveTarget();

private:
    void OnRenderStage();
    void OnPresentStage();
    void DrawScreenCameras();
    void DrawOverlay();
    RenderTexture& OffScreen();

    bool hasWindow;
    bool capturing = false;
    Ref<RenderTexture> offScreen; ///< Stands in for the window when there is none, and during a capture.
    Subscription onRender, onPresent;
};
