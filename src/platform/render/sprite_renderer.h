#pragma once

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

/// Draws a sprite, through `Material::Default` unless it is given another.
class SpriteRenderer final : public Renderer
{
public:
    static void Describe(Registry& types);

    SpriteRenderer();

    void Submit(const Camera& camera, std::vector<DrawCall>& draws) override;
    Bounds LocalBounds() const override;

    Ref<Sprite> sprite;
    Color color = Color::White;
    bool flipX = false, flipY = false; ///< About the pivot.

private:
    Matrix Flip() const;
};
