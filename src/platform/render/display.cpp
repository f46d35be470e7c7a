/*
 * Draws the screen in two engine stages per frame, and on request into an image. The render stage
 * draws cameras with a target texture and then, given a window, those of the screen; the present
 * stage adds the overlay and shows the result. A capture repeats the screen and overlay steps
 * while `capturing` is set, which makes BindActiveTarget choose an off-screen texture over the
 * window.
 */
#include "platform/render/display.h"

#include "platform/base/errors.h"
#include "platform/base/scoped_value.h"
#include "platform/render/camera.h"
#include "platform/render/gl/gpu.h"
#include "platform/render/graphics.h"
#include "platform/scene/engine.h"
#include "platform/scene/screen.h"
#include "platform/window/window.h"

namespace
{
constexpr int ScreenDepthBits = 24;

PixelRect WholeScreen()
{
    const Screen& screen = State<Screen>();
    return {0, 0, screen.width, screen.height};
}

enum class Target
{
    Screen,
    Texture,
};

void RenderCameras(Target target)
{
    for (const Ref<Camera>& camera : Camera::AllEnabled())
        if (camera && (camera->targetTexture ? Target::Texture : Target::Screen) == target)
            Guarded([&] { camera->Render(); });
}
} // namespace

Display::Display()
    : hasWindow(!Engine::Current().Options().headless),
      onRender(Engine::Current().On(Stage::Render).Subscribe([this] { OnRenderStage(); })),
      onPresent(Engine::Current().On(Stage::Present).Subscribe([this] { OnPresentStage(); }))
{}

Image Display::Capture()
{
    return Capture(WholeScreen());
}

Image Display::Capture(PixelRect area)
{
    // Only a capture sets the flag, so this stops a camera or overlay handler from starting
    // another one inside it.
    if (capturing)
        throw InvalidOperationError("The screen cannot be read while it is being drawn");

    const Ref<RenderTexture> screen = OffScreen();
    // Checked before drawing, so that a wrong area raises no overlay event.
    area.RequireInside(screen->Width(), screen->Height());

    const ScopedValue redirected(capturing, true);
    DrawScreenCameras();
    DrawOverlay();
    return screen->Read(area).ConvertedTo(TextureFormat::RGB24);
}

PixelRect Display::BindActiveTarget()
{
    Ref<RenderTexture> target = RenderTexture::Active();
    // An active texture comes first even during a capture, so only drawing meant for the screen is
    // redirected.
    if (!target && hasWindow && !capturing)
    {
        State<Gpu>().BindWindow();
        return WholeScreen();
    }

    if (!target)
        target = OffScreen();
    target->Bind();
    return {0, 0, target->Width(), target->Height()};
}

void Display::OnRenderStage()
{
    // These go first so that screen cameras can show this frame's textures.
    RenderCameras(Target::Texture);
    if (hasWindow)
        DrawScreenCameras();
}

void Display::OnPresentStage()
{
    if (!hasWindow)
        return;
    DrawOverlay();
    // Overlay handlers may have left another target bound.
    State<Gpu>().BindWindow();
    State<Window>().Present();
}

void Display::DrawScreenCameras()
{
    const ScopedRenderTarget screen(nullptr);
    // Cameras clear no more than their own rectangles, so what none of them covers needs this.
    Graphics::Clear(Color::Black);
    RenderCameras(Target::Screen);
}

void Display::DrawOverlay()
{
    const ScopedRenderTarget screen(nullptr);
    Notify(OnOverlay);
}

RenderTexture& Display::OffScreen()
{
    const PixelRect screen = WholeScreen();
    // Kept between uses, and made anew once the screen's size differs.
    if (!offScreen || offScreen->Width() != screen.width || offScreen->Height() != screen.height)
        offScreen = New<RenderTexture>(screen.width, screen.height, ScreenDepthBits);
    return *offScreen;
}
