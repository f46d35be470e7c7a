/*
 * Finds where a ray meets the object's own mesh, and draws brush stamps and plain fills into
 * render textures. A derived class takes the coordinates from `HitsOf`, turns them into pixels
 * with `PixelAt` and passes them to `RenderToTexture`. It also supplies the materials through
 * `MaterialFor`, and `mPaintMat` has to be set before a stamp can be made.
 */
#include "effects/painting/paint_board.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/physics/physics.h"
#include "platform/reflect/registry.h"
#include "platform/render/camera.h"
#include "platform/render/graphics.h"
#include "platform/scene/scene_object.h"

void PaintBoard::Describe(Registry& types)
{
    types.Class<PaintBoard, Component>("PaintBoard", Scripts::Hidden)
        .Field("mRenderTexture", &PaintBoard::mRenderTexture)
        .NotSaved()
        .Internal("mNoneTexture", &PaintBoard::mNoneTexture)
        .Internal("mPaintMat", &PaintBoard::mPaintMat)
        .Field("TextureWith", &PaintBoard::TextureWith)
        .Field("TextureHeigth", &PaintBoard::TextureHeigth)
        .Field("PaintBrush", &PaintBoard::PaintBrush)
        .Field("PaintShader", &PaintBoard::PaintShader)
        .Field("ClearColor", &PaintBoard::ClearColor)
        .Method("Clear", &PaintBoard::Clear)
        .Method("SetPaintBrushShader", &PaintBoard::SetPaintBrushShader);
}

void PaintBoard::Clear()
{
    // The fill goes first: if it throws for want of a shader, the tiles still stand for what is on
    // the board.
    ClearDrawRender();
    tiles.Clear();
}

Ray PaintBoard::RayToward(Vector3 worldPos)
{
    const Vector3 eye = Camera::Main()->GetTransform().Position();
    return {eye, Normalized(worldPos - eye)};
}

std::vector<Vector2> PaintBoard::HitsOf(const Ray& ray) const
{
    std::vector<Vector2> coordinates;
    // Owners are compared by address, so a mesh collider on a child object does not count.
    for (const RaycastHit& hit : Physics::RaycastAll(ray))
        if (const auto mesh = hit.collider.As<MeshCollider>(); mesh && !mesh->convex && &mesh->Owner() == &Owner())
            coordinates.push_back(hit.textureCoord);
    return coordinates;
}

// A brush of 40 x 40 at scale 0.5 gives a stamp of 20 x 20, and centred at (100, 100) its corner
// is (90, 90). A missing part costs only the stamp, whereas `ClearTexture` throws.
void PaintBoard::RenderToTexture(const Ref<RenderTexture>& dest, const Ref<Texture>& src, Vector2 posInPixel,
                                 Color color, Vector2 scale)
{
    if (!dest)
        return Log::Message("KR--------> no dest");
    if (!src)
        return Log::Message("KR--------> no src");
    if (!mPaintMat)
        return Log::Message("KR--------> no mPaintMat");

    // The stamps of a stroke step become one draw, which waits until the board is used.
    const Vector2 size = src->Size() * scale, corner = posInPixel - size / 2.0f;
    // One material serves all stamps, so the colour is set anew for each.
    mPaintMat->SetMainColor(color);
    dest->DrawLater({corner.x, corner.y, size.x, size.y}, *src, *mPaintMat);
}

void PaintBoard::ClearTexture(RenderTexture& rtt, Color color)
{
    const Ref<Material> cover = MaterialFor(PaintShaders::CoverDest);
    if (!cover)
        throw InvalidOperationError(fmt::format("There is no shader \"{}\" to fill with", PaintShaders::CoverDest));

    const ScopedRenderTarget target(rtt);
    cover->SetMainColor(color);
    // Plain white stands in while there is no blank picture, so a fill depends on its shader
    // alone.
    Graphics::DrawTexture({0, 0, rtt.Size().x, rtt.Size().y}, mNoneTexture ? *mNoneTexture : *Texture2D::White(),
                          *cover);
}
