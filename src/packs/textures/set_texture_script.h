#pragma once

#include "platform/render/material.h"
#include "platform/scene/component.h"

/// The base of components that take textures into materials of their own. It has none itself.
class SetTextureScript : public Component
{
public:
    static void Describe(Registry& types);

    /// The material that takes the texture of that number.
    virtual Ref<Material> GetMaterial(int /*index*/) { return nullptr; }
    virtual void SetTexture(const Ref<Texture2D>& texture, int index);
};
