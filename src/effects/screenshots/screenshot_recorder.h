#pragma once

#include "platform/render/camera.h"

/// Writes what the camera on its object sees as a PNG file. The camera's viewport must start at the screen's left edge
/// and have its full height; the recorder sets its width.
class ScreenshotRecorder final : public Component
{
public:
    static void Describe(Registry& types);

    /// Sizes the viewport and the capture by `CaptureWidth` and `CaptureHeight`. Its creation does so.
    void SetUp();

    /// Captures and writes at the end of the frame, and leaves the camera disabled.
    void CaptureScreen() { StartRoutine(CaptureFrame()); }

    /// Frees the texture; nothing can be captured afterwards.
    void realeaseShot() { Destroy(textureWhite); }

    int CaptureWidth = 450, CaptureHeight = 500; ///< In pixels of a screen that is 768 high.
    std::string fileName = "honeyLoaf";          ///< The full path.

private:
    void OnCreate() override;

    Ref<Camera> BackgroundCamera(const Ref<Camera>& existing, std::string name, Color background);
    Routine CaptureFrame();
    void RenderCamera();

    Ref<Camera> whiteCam, blackCam, mainCam;
    Ref<Texture2D> textureWhite; ///< The last capture, in device pixels.
};
