/*
 * Turns a sprite into one draw call per submission and reports the bounds that go with it. Submit
 * and LocalBounds both go through Flip, so the drawn quad and its bounds are mirrored alike.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"

void SpriteRenderer::Describe(Registry& types)
{
    types.Class<SpriteRenderer, Renderer>("SpriteRenderer")
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

SpriteRenderer::SpriteRenderer()
{
    sharedMaterials = {Material::Default()};
}

void SpriteRenderer::Submit(const Camera&, std::vector<DrawCall>& draws)
{
    // A null sprite or a null texture handle adds no draw call.
    if (sprite && sprite->GetTexture())
        draws.push_back({.mesh = sprite->GetMesh(),
                         .material = SharedMaterial(),
                         .matrix = GetTransform().LocalToWorld() * Flip(),
                         .sortingOrder = sortingOrder,
                         .texture = sprite->GetTexture(),
                         .tint = color});
}

Bounds SpriteRenderer::LocalBounds() const
{
    return sprite ? sprite->GetBounds().Transformed(Flip()) : Bounds();
}

Matrix SpriteRenderer::Flip() const
{
    // A scale of -1 mirrors about the local origin, where the pivot lies: bounds from x = 0 to 2
    // become -2 to 0.
    return Placement({}, {}, {flipX ? -1 : 1, flipY ? -1 : 1, 1});
}
