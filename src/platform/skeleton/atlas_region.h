#pragma once

#include "platform/render/material.h"

/// A picture that holds the parts of a character. It is the main texture of the page's material.
struct AtlasPage final : Object
{
    static void Describe(Registry& types);

    /// Takes its name and size from `texture`.
    AtlasPage(const Texture& texture, Ref<Material> material);

    std::string name;
    Vector2 size; ///< In pixels.
    Ref<Material> material;
};

/// Where a picture lies in a texture.
struct UvPatch
{
    /// The texture coordinate of a point of the upright picture, which runs from (0, 0) at its bottom left to (1, 1).
    Vector2 At(Vector2 point) const;

    Vector2 topLeft{0, 1}, bottomRight{1, 0};
    bool rotated = false; ///< The picture lies turned a quarter anticlockwise.
};

/// A named part of a page.
struct AtlasRegion final : Object
{
    static void Describe(Registry& types);

    /// `rect` is what it takes up on the page, in pixels from the bottom-left corner.
    AtlasRegion(std::string name, AtlasPage& page, Rect rect, bool rotated);

    /// The whole of a new page.
    AtlasRegion(const Texture& texture, Ref<Material> material);

    std::string name;
    Ref<AtlasPage> page;
    Vector2 size; ///< Of the upright picture, in pixels.
    UvPatch uv;
};
