#include "shell/screen/android_adapter.h"

#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"

#include <cmath>

namespace
{
constexpr float SixteenByNine = 1.7777778f;
constexpr float DesignWidth = 1363, DesignHeight = 768;

Vector2 ScreenSize()
{
    const Screen& screen = State<Screen>();
    return Vector2(screen.width, screen.height);
}

/// `rect` with another width, in the middle of the screen.
Rect Centred(Rect rect, float width)
{
    return {(1 - width) * 0.5f, rect.y, width, rect.height};
}

void FitToDesign(const Ref<Camera>& camera)
{
    if (const float fit = AndroidAdapter::GetScreenWidthFit(); camera && fit > 1)
        camera->rect = Centred({0, 0, 1, 1}, 1 / fit);
}
} // namespace

void AndroidAdapter::Describe(Registry& types)
{
    types.Class<AndroidAdapter, Component>("AndroidAdapter")
        .Static("IsFullScreen", &IsFullScreen)
        .Static("GetScreenWidthFit", &GetScreenWidthFit)
        .Static("SetCameraRect", &SetCameraRect)
        .Static("ResetMainCameraRect", &ResetMainCameraRect);
}

bool AndroidAdapter::IsFullScreen()
{
    return ScreenSize().x / ScreenSize().y > SixteenByNine;
}

float AndroidAdapter::GetScreenWidthFit()
{
    return ScreenSize().x * DesignHeight / ScreenSize().y / DesignWidth;
}

void AndroidAdapter::SetCameraRect()
{
    if (!IsFullScreen())
        return;

    const float band = std::trunc(ScreenSize().y * SixteenByNine) / ScreenSize().x;
    for (const Ref<Camera>& camera : Camera::AllEnabled())
    {
        if (camera->Name() == "ScreenShot" || camera->Name() == "CameraLoading")
            continue;
        if (camera->Name() != "CameraBg")
            camera->rect = Centred(camera->rect, band);
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Black;
    }
}

void AndroidAdapter::ResetMainCameraRect()
{
    FitToDesign(Camera::Main());
}

void AndroidAdapter::OnCreate()
{
    if (const Ref<Camera> camera = Owner().GetComponentInChildren<Camera>())
    {
        camera->backgroundColor = Color::Black;
        FitToDesign(camera);
    }
}
