#pragma once

#include "platform/render/material.h"
#include "platform/render/mesh.h"

/// One mesh through one material. It draws nothing when either is missing.
struct DrawCall
{
    Ref<Mesh> mesh;
    Ref<Material> material;
    Matrix matrix{1}; ///< From the mesh's space to the world.

    /// A camera draws by render queue, then by this, then far renderers before near ones, then in the order submitted.
    int sortingOrder = 0;

    Ref<Texture> texture;              ///< Stands in for the material's main texture, so that one material serves many.
    Color tint = Color::White;         ///< Multiplies the vertex colours.
    std::optional<IndexRange> indexes; ///< By default all of them.

    /// When positive, each index is a square this many pixels wide about its vertex, showing the whole of the main
    /// texture upright, instead of a third of a triangle. A shader with its own vertex stage cannot draw it.
    float pointSize = 0;

    /// A box of the world. Nothing is drawn outside the screen rectangle that it covers.
    std::optional<Bounds> clip;
};
