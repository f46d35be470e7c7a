#include "effects/painting/tq_drawingboard.h"

#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace
{
int CheckedSteps(int steps)
{
    constexpr int MostSteps = 100'000;
    if (steps > MostSteps)
        throw ArgumentError(fmt::format("A line of {} steps is longer than {}", steps, MostSteps));
    return steps;
}
} // namespace

void TQDrawingboard::Describe(Registry& types)
{
    using Self = TQDrawingboard;
    types.Class<Self, PaintBoard>("TQDrawingboard")
        .Field("IsCircleLimit", &Self::IsCircleLimit)
        .Field("CircleLimitRadius", &Self::CircleLimitRadius)
        .Field("LimitRange", &Self::LimitRange)
        .Field("Linegap", &Self::Linegap)
        .Field("FillTileNum", &Self::FillTileNum)
        .Field("IsSeamless", &Self::IsSeamless)
        .Method("DrawPoint", Overload<Vector3, Color, Vector2>(&Self::DrawPoint))
        .Method("DrawPoint", Overload<const Ray&, Color, Vector2>(&Self::DrawPoint))
        .Method("DrawLine", &Self::DrawLine)
        .Method("IsFinishDraw", &Self::IsFinishDraw);
}

void TQDrawingboard::DrawPoint(Vector3 screenPos, Color color, Vector2 scale)
{
    const Ref<Camera> camera = Camera::Main();
    DrawPoint(RayToward(camera->ScreenToWorldPoint({Vector2(screenPos), camera->nearClipPlane})), color, scale);
}

void TQDrawingboard::DrawPoint(const Ray& ray, Color color, Vector2 scale)
{
    const int reach = IsSeamless ? 1 : 0;
    for (const Vector2& hit : HitsOf(ray))
    {
        const Vector2 uv = WithinLimits(hit);
        for (int across = -reach; across <= reach; ++across)
            for (int up = -reach; up <= reach; ++up)
                RenderToTexture(mRenderTexture, PaintBrush, PixelAt(uv + Vector2(across, up)), color, scale);
        tiles.Touch(uv);
    }
}

void TQDrawingboard::DrawLine(Vector3 screenStartPos, Vector3 screenEndPos, Color color, Vector2 scale)
{
    if (Linegap < 0)
        return;

    const int steps = CheckedSteps(std::max(Linegap, 1));
    const Vector3 step = (screenEndPos - screenStartPos) / static_cast<float>(steps);
    for (int k = 1; k <= steps + 1; ++k)
        DrawPoint(screenStartPos + step * static_cast<float>(k), color, scale);
}

void TQDrawingboard::RenderToTexture(const Ref<RenderTexture>& dest, const Ref<Texture>& src, Vector2 posInPixelStart,
                                     Vector2 posInPixelEnd, Color color, Vector2 scale)
{
    const Vector2 way = posInPixelEnd - posInPixelStart;
    const auto gap = static_cast<float>(std::max(Linegap, 1));
    const int steps = CheckedSteps(ToInt(glm::length(way) / gap));
    for (int k = 0; k <= steps; ++k)
        RenderToTexture(dest, src, posInPixelStart + Normalized(way) * gap * static_cast<float>(k), color, scale);
}

void TQDrawingboard::OnCreate()
{
    mNoneTexture = Resources::Load<Texture>("Textures/none_texture");
    if (!PaintBrush)
        PaintBrush = mNoneTexture;

    CreateBoard();
    GetComponent<MeshRenderer>()->OwnMaterial()->SetMainTexture(mRenderTexture);
    tiles = {FillTileNum, FillTileNum};
    SetPaintBrushShader(PaintShader);
}

Ref<Material> TQDrawingboard::MaterialFor(std::string_view shaderName) const
{
    return PaintShaders::FindMaterial(shaderName);
}

Vector2 TQDrawingboard::WithinLimits(Vector2 uv) const
{
    if (IsCircleLimit)
    {
        const Vector2 offset = uv - 0.5f;
        return glm::length(offset) > CircleLimitRadius ? 0.5f + Normalized(offset) * CircleLimitRadius : uv;
    }
    const Vector2 margin = (1.0f - LimitRange) / 2.0f + 0.01f;
    return glm::clamp(uv, margin, 1.0f - margin);
}
