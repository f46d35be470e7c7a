#pragma once

#include "platform/render/mesh.h"
#include "platform/render/texture.h"

/// Where a sprite's pivot lies, as its maker chose it; `Custom` is a pivot of its own.
enum class SpriteAlignment
{
    Center,
    TopLeft,
    TopCenter,
    TopRight,
    LeftCenter,
    RightCenter,
    BottomLeft,
    BottomCenter,
    BottomRight,
    Custom,
};

/// A rectangle of a texture, with a size in the world. A picture asset loads as one too: whole, and pivoted at its
/// centre.
class Sprite final : public Asset
{
public:
    static void Describe(Registry& types);

    /// `rect` and `border` (left, bottom, right, top) are in pixels; `pivot` runs from 0 to 1 across `rect`.
    /// Throws `ArgumentError` for a rectangle that leaves the texture.
    Sprite(Texture2D& texture, Rect rect, Vector2 pivot = Vector2(0.5f), float pixelsPerUnit = 100,
           Vector4 border = {});
    explicit Sprite(Texture2D& texture);

    const Ref<Texture2D>& GetTexture() const { return texture; }
    Rect GetRect() const { return rect; }
    Vector2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    Vector4 Border() const { return border; }

    /// In units, with the pivot at the origin.
    Bounds GetBounds() const;

    /// A quad over its bounds.
    const Ref<Mesh>& GetMesh() const { return mesh; }

private:
    void OnDestroy() override;

    Ref<Texture2D> texture;
    Rect rect;
    Vector2 pivot;
    float pixelsPerUnit;
    Vector4 border;
    Ref<Mesh> mesh;
};
