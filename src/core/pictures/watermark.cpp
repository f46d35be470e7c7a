/*
 * Adds a watermark to a capture in two ways. `AppendWatermarkTemplate` works over several frames:
 * it shows the current capture in a UI template, raises the UI camera and arms a step in the
 * shared `CaptureState`, which `RunWatermarkStep` counts down, shoots and reports to the callback.
 * It needs an earlier camera capture. `CaptureScreenWithWaterMark3D` does it all in one call, by
 * placing a textured quad before the main camera while it captures.
 */
#include "core/pictures/watermark.h"

#include "core/objects/object_building.h"
#include "core/objects/object_search.h"
#include "core/screen/screen_units.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/scope_exit.h"
#include "platform/reflect/registry.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/clock.h"
#include "platform/scene/screen.h"
#include "platform/ui/picture_widgets.h"
#include "platform/ui/ui_camera.h"

namespace QZVEXITools
{
namespace
{
constexpr std::string_view QuadTemplate = "Prefabs/WaterMark3D";

Ref<TextureWidget> GetWatermarkTemplateTexture(const Ref<SceneObject>& watermarkTemplate)
{
    const Ref<TextureWidget> widget = QZUtils::FindComponent<TextureWidget>(watermarkTemplate, "Texture");
    // Logs only for a template that lacks the widget. A null template also gives null, and the
    // caller throws for both.
    if (watermarkTemplate && !widget)
        Log::Error("Error Watermark Template!");
    return widget;
}

/// Lays a quad of one unit into the bottom-right corner of the view, just behind the near plane.
void PlaceInCorner(Transform& quad, Vector2 size, const Camera& camera)
{
    const Vector2 screen(State<Screen>().width, State<Screen>().height);
    const float pixelsPerUnit = Vexi2Pixel(1), depth = camera.nearClipPlane + 0.01f;

    // Finds the width of one UI unit in the camera's own space at this depth. The screen centre
    // lies on the camera's axis, where local x is 0, so the local x of a point one unit to its
    // right is that width. At 2 pixels per unit on a 1920x1080 screen, the point is (962, 540).
    const Vector3 oneUnitRight = camera.ScreenToWorldPoint({screen / 2.0f + Vector2(pixelsPerUnit, 0), depth});
    quad.SetLocalScale({size * camera.GetTransform().InverseTransformPoint(oneUnitRight).x, 1});

    // The position is that of the quad's centre, so it stays half a size away from both edges. A
    // mark of 100x40 texels at 2 pixels per unit has a half size of (100, 40) and is centred on
    // (1820, 40) of a 1920 pixel wide screen.
    const Vector2 half = size * pixelsPerUnit / 2.0f;
    quad.SetPosition(camera.ScreenToWorldPoint({screen.x - half.x, half.y, depth}));
}
} // namespace

void AppendWatermarkTemplate(const Ref<SceneObject>& watermarkTemplate, QZUtils::EventAppendWatermarkOver callback,
                             float waitTime, float cameraDepth)
{
    const QZUtils::CaptureState& capture = State<QZUtils::CaptureState>();
    QZUtils::AppendWatermarkInfo& step = *capture.s_watermarkInfo;
    // Must come before the camera's depth is read below. Otherwise a second call during a pending
    // step would store the raised depth as the one to restore. The callback of the earlier step is
    // not called.
    step.Disarm();
    if (!capture.ExpectCameraCapture())
    {
        step.WaitTime = 0;
        return;
    }

    // Both are looked up before the step is armed, so the exception leaves nothing pending.
    const Ref<TextureWidget> picture = GetWatermarkTemplateTexture(watermarkTemplate);
    const Ref<Camera> camera = UiCamera::GetCamera();
    if (!picture || !camera)
        throw NullReferenceError(
            "A watermark needs a UI camera and a template with a texture widget named \"Texture\"");

    step.OnAppendWatermarkOver = std::move(callback);
    step.CurWatermarkTemp = watermarkTemplate;
    step.WaitTime = waitTime;
    step.NeedAppendWatermark = true;
    step.raisedCamera = camera;
    // Keeps the old depth while setting the new one. `Disarm` gives it back to the camera
    // remembered above, without looking up the UI camera again.
    step.UICameraDepth = std::exchange(camera->depth, cameraDepth);

    const Vector2 size = Pixel2Vexi(capture.s_lastCSTexture->Size());
    picture->SetMainTexture(capture.s_lastCSTexture);
    picture->SetDimensions(SaturateToInt(size.x), SaturateToInt(size.y));
    watermarkTemplate->SetActive(true);
}

Ref<Texture2D> CaptureScreenWithWaterMark3D(std::string_view texResPath, bool isTransparent, int cullingMask)
{
    const Ref<Camera> camera = Camera::Main();
    const Ref<Texture2D> mark = Resources::Load<Texture2D>(texResPath);
    if (!mark)
        throw ArgumentError(fmt::format("There is no built-in texture \"{}\"", texResPath));

    // The quad becomes a child of the camera, which is why `PlaceInCorner` can measure its scale
    // in the camera's space.
    const Ref<SceneObject> quad = QZUtils::InstantiatePrefab(QuadTemplate, camera->Owner());
    if (!quad)
        throw InvalidOperationError(fmt::format("There is no built-in template \"{}\"", QuadTemplate));

    // At once, so that the mark shows neither on the screen nor in another capture of this frame.
    const ScopeExit removal([&] { DestroyImmediate(quad); });
    quad->GetComponent<MeshRenderer>()->OwnMaterial()->SetMainTexture(mark);
    PlaceInCorner(quad->GetTransform(), mark->Size(), *camera);
    // The capture is finished before `removal` runs, so the quad is still there for the drawing. A
    // `cullingMask` without the quad's layer leaves the mark out.
    return QZUtils::CaptureScreen(*camera, isTransparent, cullingMask);
}
} // namespace QZVEXITools

void QZUtils::RunWatermarkStep()
{
    CaptureState& capture = State<CaptureState>();
    AppendWatermarkInfo& step = *capture.s_watermarkInfo;
    if (!step.NeedAppendWatermark)
        return;
    // The shot comes on the first call that finds the time below zero. From 0.03 with frames of
    // 0.016 it goes to 0.014 and -0.002, and the third call shoots. A wait of 0 still spends a
    // frame, in which the template can be drawn.
    if (step.WaitTime >= 0)
    {
        step.WaitTime -= Time::DeltaTime();
        return;
    }

    // Copied because `Disarm` clears the original. The callback runs after the inner block, so it
    // may itself begin a new step without having it disarmed. If the shot throws, the step still
    // ends, but the callback is not called.
    const EventAppendWatermarkOver onOver = step.OnAppendWatermarkOver;
    {
        const ScopeExit end([&] { step.Disarm(); });
        capture.Shoot(*Camera::Main());
    }
    onOver(capture.s_lastCSTexture);
}

void DescribeWatermark(Registry& types)
{
    types.Statics("QZVEXITools")
        .Static("AppendWatermarkTemplate", &QZVEXITools::AppendWatermarkTemplate)
        .Static("CaptureScreenWithWaterMark3D", &QZVEXITools::CaptureScreenWithWaterMark3D)
        .Defaults(false, -1);
}
