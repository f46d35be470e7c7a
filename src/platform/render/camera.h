#pragma once

#include "platform/render/draw_call.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"
#include "platform/scene/layers.h"

enum class CameraClearFlags
{
    SolidColor,
    Depth,
    Nothing,
};

/// What one camera can take over from another.
struct CameraSettings
{
    float depth = 0; ///< A higher one draws later.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor = Color::Clear;
    int cullingMask = Layers::Everything;
    Rect rect{0, 0, 1, 1};            ///< As fractions of the target.
    Ref<RenderTexture> targetTexture; ///< Without one, the screen.

    bool orthographic = false;
    float orthographicSize = 5; ///< Half the height of the view.
    float fieldOfView = 60;     ///< From bottom to top.
    float nearClipPlane = 0.3f, farClipPlane = 1000;
};

/// Draws what lies along its transform's +z; the transform's scale does not count.
///
/// A screen point is in pixels from the bottom-left corner of the screen or the target texture, and a viewport point
/// runs from 0 to 1 across the camera's rectangle. The z of both is the distance in front of the camera.
class Camera final : public Component, public CameraSettings
{
public:
    static void Describe(Registry& types);

    /// Those that are active and enabled, lowest depth first.
    static std::vector<Ref<Camera>> AllEnabled();

    /// The first enabled one that `isMain`; null when there is none.
    static Ref<Camera> Main();

    /// Takes the other's settings, layer and place in the world, but does not become the main camera.
    void CopyFrom(const Camera& other);

    /// Draws now, also when disabled.
    void Render();

    bool Sees(int layer) const { return (cullingMask & Layers::MaskOf(layer)) != 0; }

    /// The part of `rect` that lies on the target, in its pixels.
    Rect ViewportInPixels() const;
    float Aspect() const;

    Matrix WorldToCamera() const;
    Matrix Projection() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

    /// The ray starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    bool isMain = false;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// At least one pixel each way, to be safe to divide by.
    Vector2 ViewportSize() const;

    /// Half the width and height of the view at that distance.
    Vector2 HalfView(float distance) const;

    /// What it sees, in the order of drawing.
    std::vector<DrawCall> CollectDraws();
};
