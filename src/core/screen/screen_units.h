#pragma once

#include "platform/render/camera.h"
#include "platform/ui/ui_root.h"

/// The two screens that layouts are designed for, in UI units.
namespace GameShared
{
inline constexpr float s_standardScreenWidth = 1363, s_standardScreenHeight = 768;
inline constexpr float s_standardAspectTo = s_standardScreenWidth / s_standardScreenHeight;
inline constexpr float s_smallScreenWidth = 1024, s_smallScreenHeight = 768;
inline constexpr float s_standardMinusSmallWidth = s_standardScreenWidth - s_smallScreenWidth;
inline constexpr float s_standardMinusSmallHeight = s_standardScreenHeight - s_smallScreenHeight;

/// (0, 0, width, height).
Vector4 GetScreenRect(bool standard);

/// How far a side of the small layout moves out on a screen that has at least the standard one's width in pixels.
float GetStandardWidgetOffset(bool left);
} // namespace GameShared

namespace QZVEXITools
{
/// Of the active object named "UI Root"; null when there is none.
Ref<UiRoot> GetActiveUIRoot();
Ref<SceneObject> GetActiveUIRootGameObject();

/// Between pixels and UI units. Without a UI root they log that and leave the value as it is.
float Pixel2Vexi(float pixel);
Vector2 Pixel2Vexi(Vector2 pixel);
Vector3 Pixel2Vexi(Vector3 pixel);
float Vexi2Pixel(float n);
Vector2 Vexi2Pixel(Vector2 n);

/// The UI camera for an object under a UI root, else the main camera.
Ref<Camera> QueryCamera(SceneObject& go);

/// In UI units from the bottom-left corner, as the object's own camera sees it.
Vector3 QueryPositionInScreen(SceneObject& go);
float QueryDistanceInScreen(SceneObject& start, SceneObject& end);
} // namespace QZVEXITools

namespace QZUtils
{
/// In pixels, always as the main camera sees it: `camera` is not consulted.
Vector3 QueryPositionInScreen(SceneObject& go, const Ref<Camera>& camera = {});
float QueryDistanceInScreen(SceneObject& start, SceneObject& end);

/// A density-independent pixel is one pixel at 160 dpi, and on a screen that does not tell its density.
float Dp2Pixel(float dp);
Vector2 Dp2Pixel(Vector2 dp);
Vector3 Dp2Pixel(Vector3 dp);
float Pixel2Dp(float pixel);
Vector2 Pixel2Dp(Vector2 pixel);
Vector3 Pixel2Dp(Vector3 pixel);
} // namespace QZUtils

void DescribeScreenUnits(Registry& types);
