/*
 * Builds sprites: the constructor checks a pixel rectangle of a texture once, then makes a quad
 * mesh whose corners come from GetBounds and whose texture coordinates come from the rectangle.
 * Rectangle, pivot and pixels per unit have no setters, so the mesh made there stays in step with
 * them. Destroying a sprite is noted in the shared PictureChanges.
 */
#include "platform/render/sprite.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

void Sprite::Describe(Registry& types)
{
    using enum SpriteAlignment;
    types.Enum<SpriteAlignment>("SpriteAlignment", {{"Center", Center},
                                                    {"TopLeft", TopLeft},
                                                    {"TopCenter", TopCenter},
                                                    {"TopRight", TopRight},
                                                    {"LeftCenter", LeftCenter},
                                                    {"RightCenter", RightCenter},
                                                    {"BottomLeft", BottomLeft},
                                                    {"BottomCenter", BottomCenter},
                                                    {"BottomRight", BottomRight},
                                                    {"Custom", Custom}});

    types.Class<Sprite, Asset>("Sprite")
        .Constructor<Texture2D&>()
        .Constructor<Texture2D&, Rect, Vector2, float>()
        .Defaults(Vector2(0.5f), 100)
        .Property("texture", &Sprite::GetTexture)
        .Property("rect", &Sprite::GetRect)
        .Property("pivot", &Sprite::Pivot)
        .Property("pixelsPerUnit", &Sprite::PixelsPerUnit)
        .Property("border", &Sprite::Border)
        .Property("bounds", &Sprite::GetBounds)
        .Internal("picture", &Sprite::texture)
        .Internal("mesh", &Sprite::mesh);
}

Sprite::Sprite(Texture2D& texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture(texture), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit), border(border)
{
    texture.RequireAlive();
    const Vector2 size = texture.Size();
    // A negated test, so that NaN fails it too. Edges may touch: a 64 x 64 rectangle at (64, 0)
    // fits a 128 x 64 texture, since its maximum is (128, 64).
    if (!(rect.x >= 0 && rect.y >= 0 && rect.width >= 0 && rect.height >= 0 && rect.Max().x <= size.x &&
          rect.Max().y <= size.y))
        throw ArgumentError(fmt::format("A sprite of {} x {} at ({}, {}) does not lie in a texture of {} x {}",
                                        rect.width, rect.height, rect.x, rect.y, size.x, size.y));
    // GetBounds divides by this value, so zero must be stopped before the mesh is built.
    if (!(pixelsPerUnit > 0))
        throw ArgumentError("A sprite's pixels per unit must be positive");

    const Rect uv{rect.x / size.x, rect.y / size.y, rect.width / size.x, rect.height / size.y};
    const Bounds bounds = GetBounds();
    mesh = Mesh::CreateQuad({bounds.Min().x, bounds.Min().y, bounds.size.x, bounds.size.y}, uv);
}

Sprite::Sprite(Texture2D& texture) : Sprite(texture, {0, 0, texture.Size().x, texture.Size().y}) {}

Bounds Sprite::GetBounds() const
{
    // For 200 x 100 pixels at 100 per unit the size is (2, 1); a pivot of (0, 0) puts the centre
    // at (1, 0.5), so the lower left corner falls on the origin.
    const Vector2 size = rect.Size() / pixelsPerUnit;
    return {Vector3((0.5f - pivot) * size, 0), Vector3(size, 0)};
}

void Sprite::OnDestroy()
{
    State<PictureChanges>().Note();
}
