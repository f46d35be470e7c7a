#pragma once

#include "platform/base/callback.h"
#include "platform/render/camera.h"
#include "platform/scene/scene_object.h"

/// One capture is current at a time. The next one overwrites or destroys its texture.
namespace QZUtils
{
using EventAppendWatermarkOver = Callback<void(Ref<Texture2D>)>;

/// The watermark step that is waiting for its turn; see watermark.h.
struct AppendWatermarkInfo final : Object
{
    /// Calls the step off, or ends it: the camera gets its depth back and the template is hidden.
    void Disarm();

    bool NeedAppendWatermark = false;
    float WaitTime = 1; ///< Seconds still to wait.
    Ref<SceneObject> CurWatermarkTemp;
    float UICameraDepth = 0; ///< What `raisedCamera` had before.
    EventAppendWatermarkOver OnAppendWatermarkOver;
    Ref<Camera> raisedCamera;
};

/// `State<CaptureState>()`.
struct CaptureState
{
    /// Whether there is a capture that a camera made. When not, it logs an error.
    bool ExpectCameraCapture() const;

    /// Draws the camera into the render texture, and copies all of that into the capture.
    void Shoot(Camera& camera);

    Ref<RenderTexture> s_lastCSRender;
    Ref<Texture2D> s_lastCSTexture;
    std::string s_lastCSFromFileName; ///< Empty after a camera capture.
    Ref<AppendWatermarkInfo> s_watermarkInfo = New<AppendWatermarkInfo>();
};

/// What one camera sees, at the size of the screen. A `cullingMask` of -1 keeps the camera's own.
Ref<Texture2D> CaptureScreen(Camera& camera, bool isTransparent = false, int cullingMask = -1);

/// With the main camera; null when there is none.
Ref<Texture2D> CaptureScreen(bool isTransparent = false, int cullingMask = -1);

/// Takes a picture file or URL as the capture, blocking for up to 3 seconds. Null when it cannot be had.
Ref<Texture2D> CaptureScreenFromFile(const std::string& fullPath);

/// Replaces the capture by an opaque part of what the camera drew, in pixels from the bottom-left corner.
/// Throws `RangeError`, and keeps the capture, when the part reaches outside.
Ref<Texture2D> ClipCaptureScreenTexture(float x, float y, float w, float h);

Ref<Texture2D> GetLastScreenshotTexture2D();

/// As PNG, or as a copy of the file it came from. False when there is no capture. `isTransparent` is not used.
bool SaveLastScreenshot(const std::string& toFileNameFullPath, bool isTransparent);

/// Into the temporary folder; answers the path.
std::optional<std::string> SaveLastScreenshot(bool isTransparent);

/// Also calls off a watermark step.
void ReleaseLastScreenshot();
} // namespace QZUtils

void DescribeScreenCapture(Registry& types);
