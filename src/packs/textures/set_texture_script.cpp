/*
 * Puts a texture into the material that a subclass gives for an index, and does nothing when there
 * is none.
 */
#include "packs/textures/set_texture_script.h"

#include "platform/reflect/registry.h"

void SetTextureScript::Describe(Registry& types)
{
    types.Class<SetTextureScript, Component>("SetTextureScript", Scripts::Hidden);
}

void SetTextureScript::SetTexture(const Ref<Texture2D>& texture, int index)
{
    if (const Ref<Material> material = GetMaterial(index))
        material->SetMainTexture(texture);
}
