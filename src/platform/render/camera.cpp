/*
 * Draws the scene as each camera sees it and converts points between world, viewport and screen.
 * Enabling and disabling maintain one shared list, from which the main camera and the drawing
 * order are found. To render, a camera gathers draw calls from the renderers on its layers, sorts
 * them, binds its target, clears if asked and draws. The projection and the point conversions take
 * the extent of the view from the same HalfView and ViewportInPixels, so that a picked point
 * agrees with the picture.
 */
#include "platform/render/camera.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/render/display.h"
#include "platform/render/gl/gpu.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/screen.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <cmath>

namespace
{
// In order of enabling. A camera is listed from `OnEnable` to `OnDisable`, and the pointers do not
// keep it alive.
struct EnabledCameras
{
    std::vector<Camera*> list;
};

/// What is not a number counts as 0, so that it cannot upset a sort.
float Sortable(float value)
{
    return std::isnan(value) ? 0 : value;
}

// Compared member by member from the top, so the order of declaration is the order of importance.
// `submitted` differs for every draw, which settles all ties and makes an unstable sort give a
// repeatable result.
struct DrawOrder
{
    int queue, sortingOrder;
    float nearness;
    std::size_t submitted;

    auto operator<=>(const DrawOrder&) const = default;
};

bool WritesDepth(const DrawCall& draw)
{
    return draw.material && draw.material->shader && draw.material->shader->Source().depthWrite;
}
} // namespace

void Camera::Describe(Registry& types)
{
    using enum CameraClearFlags;
    types.Enum<CameraClearFlags>("CameraClearFlags",
                                 {{"SolidColor", SolidColor}, {"Depth", Depth}, {"Nothing", Nothing}});

    types.Class<Camera, Component>("Camera")
        .StaticProperty("main", &Camera::Main)
        .StaticProperty("allCameras", &Camera::AllEnabled)
        .Field("isMain", &Camera::isMain)
        .Field("depth", &Camera::depth)
        .Field("clearFlags", &Camera::clearFlags)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("cullingMask", &Camera::cullingMask)
        .Field("rect", &Camera::rect)
        .Field("targetTexture", &Camera::targetTexture)
        .Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Property("pixelRect", &Camera::ViewportInPixels)
        .Property("aspect", &Camera::Aspect)
        .Method("CopyFrom", &Camera::CopyFrom)
        .Method("Render", &Camera::Render)
        .Method("WorldToViewportPoint", &Camera::WorldToViewportPoint)
        .Method("ViewportToWorldPoint", &Camera::ViewportToWorldPoint)
        .Method("ScreenToViewportPoint", &Camera::ScreenToViewportPoint)
        .Method("ViewportToScreenPoint", &Camera::ViewportToScreenPoint)
        .Method("WorldToScreenPoint", &Camera::WorldToScreenPoint)
        .Method("ScreenToWorldPoint", &Camera::ScreenToWorldPoint)
        .Method("ScreenPointToRay", &Camera::ScreenPointToRay);
}

std::vector<Ref<Camera>> Camera::AllEnabled()
{
    const std::vector<Camera*>& list = State<EnabledCameras>().list;
    // A copy, so that cameras enabled or disabled during the caller's loop do not disturb it. The
    // stable sort keeps equal depths in order of enabling.
    std::vector<Ref<Camera>> cameras(list.begin(), list.end());
    std::ranges::stable_sort(cameras, {}, [](const Ref<Camera>& camera) { return Sortable(camera->depth); });
    return cameras;
}

Ref<Camera> Camera::Main()
{
    const std::vector<Camera*>& list = State<EnabledCameras>().list;
    // Goes by order of enabling, not by depth.
    const auto found = std::ranges::find_if(list, &Camera::isMain);
    return found == list.end() ? nullptr : *found;
}

void Camera::CopyFrom(const Camera& other)
{
    GetTransform().SetPosition(other.GetTransform().Position());
    GetTransform().SetRotation(other.GetTransform().Rotation());
    Owner().SetLayer(other.Owner().Layer());
    // Assigns just the settings base, which leaves `isMain` alone. A field added to
    // `CameraSettings` is copied without a change here.
    static_cast<CameraSettings&>(*this) = other;
}

void Camera::Render()
{
    const std::vector<DrawCall> draws = CollectDraws();
    const PixelRect viewport = PixelRect::Of(ViewportInPixels());

    // Testing against depth that was just cleared, and that nothing writes, would only cost time.
    const bool clears = clearFlags != CameraClearFlags::Nothing;
    // With `Nothing`, depth left by earlier cameras still counts, so the test stays on whatever
    // the draws write.
    const Gpu::Pass pass{viewport, Projection() * WorldToCamera(), !clears || std::ranges::any_of(draws, WritesDepth)};

    // Has to come before `BindActiveTarget`, which binds whatever is active at that moment. Null
    // stands for the screen.
    const ScopedRenderTarget target(targetTexture ? targetTexture : nullptr);
    State<Display>().BindActiveTarget();
    Gpu& gpu = State<Gpu>();
    // Without a colour the picture drawn so far stays, so a `Depth` camera draws over it.
    if (clears)
        gpu.Clear(viewport, clearFlags == CameraClearFlags::SolidColor ? std::optional(backgroundColor) : std::nullopt);
    for (const DrawCall& draw : draws)
        gpu.Draw(draw, pass);
}

std::vector<DrawCall> Camera::CollectDraws()
{
    const Matrix worldToCamera = WorldToCamera();
    std::vector<DrawCall> draws;
    std::vector<DrawOrder> order;
    for (const Ref<Renderer>& renderer : Renderer::AllEnabled())
    {
        if (!renderer || !Sees(renderer->Owner().Layer()))
            continue;

        // Negated so that an ascending sort draws the farthest first: a distance of 10 gives -10
        // and comes before -3.
        const float nearness = -Sortable(TransformPoint(worldToCamera, renderer->GetTransform().Position()).z);
        Guarded([&] { renderer->Submit(*this, draws); });
        // One renderer may submit several draws or none. The loop catches up with what was added,
        // so that `order[i]` describes `draws[i]`, and draws of one renderer share its nearness.
        while (order.size() < draws.size())
        {
            const DrawCall& draw = draws[order.size()];
            order.push_back(
                {draw.material ? draw.material->RenderQueue() : 0, draw.sortingOrder, nearness, order.size()});
        }
    }

    std::sort(order.begin(), order.end());
    std::vector<DrawCall> sorted;
    sorted.reserve(draws.size());
    for (const DrawOrder& place : order)
        sorted.push_back(std::move(draws[place.submitted]));
    return sorted;
}

Rect Camera::ViewportInPixels() const
{
    const Screen& screen = State<Screen>();
    const Vector2 size = targetTexture ? targetTexture->Size() : Vector2(screen.width, screen.height);
    // Corners are rounded rather than sizes, so that neighbouring rectangles meet without a gap:
    // on a width of 1001, two halves both put their common edge where 500.5 rounds to.
    const auto toPixels = [&](Vector2 share) { return glm::round(Vector2(Clamp01(share.x), Clamp01(share.y)) * size); };

    // A far corner that lies before the near one gives an empty rectangle, never a negative size.
    const Vector2 min = toPixels(rect.Min()), max = glm::max(min, toPixels(rect.Max()));
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

float Camera::Aspect() const
{
    // Follows the camera's rectangle, not the whole target: the left half of 1920 by 1080 gives
    // 960 / 1080, about 0.89.
    const Vector2 size = ViewportSize();
    return size.x / size.y;
}

Matrix Camera::WorldToCamera() const
{
    // Undoes the camera's placement without its scale. Turning back (p - position) equals turning
    // back p and adding the turned -position, which is the translation here.
    const Quaternion back = Inverse(GetTransform().Rotation());
    return Placement(back * -GetTransform().Position(), back, Vector3(1));
}

Matrix Camera::Projection() const
{
    if (orthographic)
    {
        const Vector2 half = HalfView(0);
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }

    const Vector2 half = HalfView(1);
    const float range = farClipPlane - nearClipPlane;
    // Written column by column. The 1 puts z into w, so that the later division shrinks what is
    // far. Depth runs from -1 at the near plane to 1 at the far one: with planes at 1 and 3 the
    // terms are 2 and -3, so z = 1 gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    return {{1 / half.x, 0, 0, 0},
            {0, 1 / half.y, 0, 0},
            {0, 0, (farClipPlane + nearClipPlane) / range, 1},
            {0, 0, -2 * farClipPlane * nearClipPlane / range, 0}};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const
{
    const Vector3 local = GetTransform().InverseTransformDirection(world - GetTransform().Position());
    const Vector2 half = HalfView(local.z);
    // Level with a perspective camera the view has no height, so the point goes to the centre
    // instead of dividing by zero. Behind it `half` is negative: x and y come out mirrored, and
    // the negative z tells.
    const Vector2 fromCenter = half.y == 0 ? Vector2(0) : Vector2(local) / half;
    return {(fromCenter + 1.0f) / 2.0f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const
{
    // For a perspective camera z must not be 0, as every viewport point then lands on the camera
    // itself.
    const Vector3 local((Vector2(viewport) * 2.0f - 1.0f) * HalfView(viewport.z), viewport.z);
    return GetTransform().Position() + GetTransform().TransformDirection(local);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const
{
    return {(Vector2(screen) - ViewportInPixels().Min()) / ViewportSize(), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const
{
    return {ViewportInPixels().Min() + Vector2(viewport) * ViewportSize(), viewport.z};
}

Ray Camera::ScreenPointToRay(Vector2 screen) const
{
    const Vector2 fromCenter = Vector2(ScreenToViewportPoint({screen, 0})) * 2.0f - 1.0f;
    // Perspective rays spread through the point one unit ahead, while orthographic ones all run
    // straight along +z and differ only in where they start.
    const Vector3 direction(orthographic ? Vector2(0) : fromCenter * HalfView(1), 1);
    return {ScreenToWorldPoint({screen, nearClipPlane}), GetTransform().TransformDirection(Normalized(direction))};
}

void Camera::OnEnable()
{
    // The result is not needed, only that the display exists: its constructor subscribes to the
    // stages that draw the cameras.
    State<Display>();
    State<EnabledCameras>().list.push_back(this);
}

void Camera::OnDisable()
{
    std::erase(State<EnabledCameras>().list, this);
}

Vector2 Camera::ViewportSize() const
{
    return glm::max(ViewportInPixels().Size(), 1.0f);
}

Vector2 Camera::HalfView(float distance) const
{
    // At 60 degrees and a distance of 10 this is 10 * tan(30°), about 5.77; an orthographic view
    // has the same height at any distance.
    const float height = orthographic ? orthographicSize : distance * std::tan(glm::radians(fieldOfView) / 2);
    return {height * Aspect(), height};
}
