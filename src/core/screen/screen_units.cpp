/*
 * Converts between pixels, UI units and density-independent pixels, and finds where objects appear
 * on the screen. UI units take their scale from the UI root, density-independent ones from the
 * screen's dpi, and both are read anew at each conversion. The two namespaces share PixelOf for
 * projection but differ after it: QZVEXITools picks a camera for each object and answers in UI
 * units, while QZUtils keeps to the main camera and to pixels. Results of their equally named
 * functions must therefore not be mixed.
 */
#include "core/screen/screen_units.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/screen.h"
#include "platform/ui/ui_camera.h"

namespace
{
float UnitsPerPixel(const std::string& asker)
{
    // The root only has to exist, since the factor comes from a static function. At 0.5 units per
    // pixel, 200 pixels are 100 units.
    if (QZVEXITools::GetActiveUIRoot())
        return UiRoot::PixelSizeAdjustment();

    Log::Message(asker + ": not found UIRoot.");
    return 1;
}

float PixelsPerDp()
{
    constexpr float BaseDpi = 160;
    const float dpi = State<Screen>().dpi;
    // A dpi of 0 means the density is unknown; using it would make Pixel2Dp divide by zero. At 480
    // dpi the factor is 3.
    return dpi == 0 ? 1 : dpi / BaseDpi;
}

Vector3 PixelOf(const SceneObject& go, const Camera& camera)
{
    // Dropping the depth keeps distances flat: two objects on the same pixel are 0 apart, however
    // far one lies behind the other.
    return {Vector2(camera.WorldToScreenPoint(go.GetTransform().Position())), 0};
}
} // namespace

namespace GameShared
{
Vector4 GetScreenRect(bool standard)
{
    return standard ? Vector4(0, 0, s_standardScreenWidth, s_standardScreenHeight)
                    : Vector4(0, 0, s_smallScreenWidth, s_smallScreenHeight);
}

float GetStandardWidgetOffset(bool left)
{
    if (State<Screen>().width < s_standardScreenWidth)
        return 0;
    // The widths differ by 1363 - 1024 = 339, shared equally by both sides: -169.5 for the left
    // and 169.5 for the right.
    return (left ? -s_standardMinusSmallWidth : s_standardMinusSmallWidth) / 2;
}
} // namespace GameShared

namespace QZVEXITools
{
Ref<UiRoot> GetActiveUIRoot()
{
    // Null also when the object is found but carries no UiRoot component.
    const Ref<SceneObject> root = GetActiveUIRootGameObject();
    return root ? root->GetComponent<UiRoot>() : nullptr;
}

Ref<SceneObject> GetActiveUIRootGameObject()
{
    return SceneObject::Find("UI Root");
}

float Pixel2Vexi(float pixel)
{
    return pixel * UnitsPerPixel("Pixel2Vexi");
}

Vector2 Pixel2Vexi(Vector2 pixel)
{
    // Converting 1 yields the bare factor, so the root is looked up once for all components and a
    // missing one is logged once.
    return pixel * Pixel2Vexi(1);
}

Vector3 Pixel2Vexi(Vector3 pixel)
{
    return pixel * Pixel2Vexi(1);
}

float Vexi2Pixel(float n)
{
    // The inverse of Pixel2Vexi: at 0.5 units per pixel, 100 units are 200 pixels.
    return n / UnitsPerPixel("Vexi2Pixel");
}

Vector2 Vexi2Pixel(Vector2 n)
{
    return n / UnitsPerPixel("Vexi2Pixel");
}

// QueryPositionInScreen dereferences the result, so the chosen camera must exist by then.
Ref<Camera> QueryCamera(SceneObject& go)
{
    return go.GetComponentInParent<UiRoot>() ? UiCamera::GetCamera() : Camera::Main();
}

Vector3 QueryPositionInScreen(SceneObject& go)
{
    return Pixel2Vexi(PixelOf(go, *QueryCamera(go)));
}

float QueryDistanceInScreen(SceneObject& start, SceneObject& end)
{
    // Each end is seen through its own camera, so a UI object can be measured against one in the
    // world. Points (0, 0) and (30, 40) are 50 units apart.
    return glm::distance(QueryPositionInScreen(start), QueryPositionInScreen(end));
}
} // namespace QZVEXITools

namespace QZUtils
{
Vector3 QueryPositionInScreen(SceneObject& go, const Ref<Camera>&)
{
    return PixelOf(go, *Camera::Main());
}

float QueryDistanceInScreen(SceneObject& start, SceneObject& end)
{
    // Inside this namespace the call means the version above, so both ends go through the main
    // camera and the result is in pixels.
    return glm::distance(QueryPositionInScreen(start), QueryPositionInScreen(end));
}

float Dp2Pixel(float dp)
{
    // At 480 dpi, 10 becomes 30 pixels, and Pixel2Dp turns 30 back into 10.
    return dp * PixelsPerDp();
}

Vector2 Dp2Pixel(Vector2 dp)
{
    return dp * PixelsPerDp();
}

Vector3 Dp2Pixel(Vector3 dp)
{
    return dp * PixelsPerDp();
}

float Pixel2Dp(float pixel)
{
    return pixel / PixelsPerDp();
}

Vector2 Pixel2Dp(Vector2 pixel)
{
    return pixel / PixelsPerDp();
}

Vector3 Pixel2Dp(Vector3 pixel)
{
    return pixel / PixelsPerDp();
}
} // namespace QZUtils

void DescribeScreenUnits(Registry& types)
{
    using namespace GameShared;
    using namespace QZUtils;
    using namespace QZVEXITools;

    types.Statics("GameShared")
        .Constant("s_standardScreenWidth", s_standardScreenWidth)
        .Constant("s_standardScreenHeight", s_standardScreenHeight)
        .Constant("s_standardAspectTo", s_standardAspectTo)
        .Constant("s_smallScreenWidth", s_smallScreenWidth)
        .Constant("s_smallScreenHeight", s_smallScreenHeight)
        .Constant("s_standardMinusSmallWidth", s_standardMinusSmallWidth)
        .Constant("s_standardMinusSmallHeight", s_standardMinusSmallHeight)
        .Static("GetScreenRect", &GetScreenRect)
        .Static("GetStandardWidgetOffset", &GetStandardWidgetOffset);

    // Two of the namespaces opened above declare QueryPositionInScreen and QueryDistanceInScreen,
    // so those names must be qualified here and below.
    types.Statics("QZVEXITools")
        .Static("GetActiveUIRoot", &GetActiveUIRoot)
        .Static("GetActiveUIRootGameObject", &GetActiveUIRootGameObject)
        .Static("Pixel2Vexi", Overload<float>(&Pixel2Vexi))
        .Static("Pixel2Vexi", Overload<Vector2>(&Pixel2Vexi))
        .Static("Pixel2Vexi", Overload<Vector3>(&Pixel2Vexi))
        .Static("Vexi2Pixel", Overload<float>(&Vexi2Pixel))
        .Static("Vexi2Pixel", Overload<Vector2>(&Vexi2Pixel))
        .Static("QueryCamera", &QueryCamera)
        .Static("QueryPositionInScreen", &QZVEXITools::QueryPositionInScreen)
        .Static("QueryDistanceInScreen", &QZVEXITools::QueryDistanceInScreen);

    types.Statics("QZUtils")
        .Static("QueryPositionInScreen", &QZUtils::QueryPositionInScreen)
        .Static("QueryDistanceInScreen", &QZUtils::QueryDistanceInScreen)
        .Static("Dp2Pixel", Overload<float>(&Dp2Pixel))
        .Static("Dp2Pixel", Overload<Vector2>(&Dp2Pixel))
        .Static("Dp2Pixel", Overload<Vector3>(&Dp2Pixel))
        .Static("Pixel2Dp", Overload<float>(&Pixel2Dp))
        .Static("Pixel2Dp", Overload<Vector2>(&Pixel2Dp))
        .Static("Pixel2Dp", Overload<Vector3>(&Pixel2Dp));
}
