#pragma once

#include "effects/painting/coverage.h"
#include "effects/painting/paint_materials.h"
#include "platform/render/render_texture.h"
#include "platform/scene/component.h"

/// A render texture, the board, into which a brush is stamped wherever rays hit the object's own mesh collider. It is
/// cleared at the first frame. Stamps are drawn on the GPU and nothing is read back.
class PaintBoard : public Component
{
public:
    static void Describe(Registry& types);

    /// Both fill the board with `ClearColor`; only the first forgets the tiles that were painted.
    void Clear();
    void ClearDrawRender() { ClearTexture(*mRenderTexture, ClearColor); }

    void SetPaintBrushShader(std::string_view name) { mPaintMat = MaterialFor(name); }

    Ref<RenderTexture> mRenderTexture;

    int TextureWith = 256, TextureHeigth = 256; ///< Of the board; read at creation.
    Ref<Texture> PaintBrush;                    ///< A stamp is its size in pixels times the stamp's scale.
    std::string PaintShader = PaintShaders::DrawTexture;
    Color ClearColor;

protected:
    explicit PaintBoard(Color clearColor) : ClearColor(clearColor) {}

    /// Null when there is no such shader.
    virtual Ref<Material> MaterialFor(std::string_view shaderName) const = 0;

    void CreateBoard() { mRenderTexture = New<RenderTexture>(TextureWith, TextureHeigth, 16); }

    /// From the main camera's position.
    static Ray RayToward(Vector3 worldPos);

    /// The texture coordinates at which the ray hits the object's mesh colliders that are not convex, whatever else
    /// lies in its way.
    std::vector<Vector2> HitsOf(const Ray& ray) const;

    /// In pixels from the board's top-left corner.
    Vector2 PixelAt(Vector2 uv) const { return Vector2(uv.x, 1 - uv.y) * Vector2(TextureWith, TextureHeigth); }

    /// One stamp, centred there. What is missing for it is logged.
    void RenderToTexture(const Ref<RenderTexture>& dest, const Ref<Texture>& src, Vector2 posInPixel, Color color,
                         Vector2 scale);

    /// Throws `InvalidOperationError` when the shader for it is missing.
    void ClearTexture(RenderTexture& rtt, Color color);

    Ref<Texture> mNoneTexture; ///< The blank picture.
    Ref<Material> mPaintMat;
    TileCoverage tiles;

private:
    void OnFirstFrame() override { Clear(); }
    void OnDestroy() override { Destroy(mRenderTexture); }
};
