#pragma once

#include "platform/scene/scene_object.h"

/// The launch picture, drawn over everything else by a camera of its own. It covers the screen without distortion.
class StaticSplash final : public Component
{
public:
    static void Describe(Registry& types);

    /// `splashPath` is a folder of the shipped data with "Default-Landscape.png" and "Default-Portrait.png". Without a
    /// picture the splash is a plain colour.
    static void Show(const std::string& splashPath);

    /// Fades it out. Another can be shown at once.
    static void Hide();

private:
    void OnCreate() override;
    void FadeOut();

    Ref<SceneObject> mSplashQuad;
};
