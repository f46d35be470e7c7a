#pragma once

#include "core/pictures/screen_capture.h"

namespace QZVEXITools
{
/// Shows the capture in the template's texture widget named "Texture", with the UI camera at `cameraDepth`. After
/// `waitTime` seconds, and at least one frame, the main camera captures the whole again and `callback` gets the result.
void AppendWatermarkTemplate(const Ref<SceneObject>& watermarkTemplate, QZUtils::EventAppendWatermarkOver callback,
                             float waitTime, float cameraDepth);

/// A capture by the main camera with a built-in texture in its bottom-right corner, one UI unit to the texel.
Ref<Texture2D> CaptureScreenWithWaterMark3D(std::string_view texResPath, bool isTransparent, int cullingMask);
} // namespace QZVEXITools

namespace QZUtils
{
/// Counts down and finishes what `AppendWatermarkTemplate` began. The application object runs it after every frame.
void RunWatermarkStep();
} // namespace QZUtils

void DescribeWatermark(Registry& types);
