#include "effects/dress_up/slot_picture_changer.h"

#include "platform/assets/resources.h"
#include "platform/reflect/registry.h"

void SlotPictureChanger::Describe(Registry& types)
{
    types.Class<SlotPictureChanger, Component>("SlotPictureChanger", Scripts::Hidden)
        .Internal("m_slotDict", &SlotPictureChanger::m_slotDict)
        .Field("TextureNone", &SlotPictureChanger::TextureNone)
        .NotSaved()
        .Method("Preload", &SlotPictureChanger::Preload);
}

void SlotPictureChanger::Preload()
{
    TextureNone = Resources::Load<Texture2D>("UI/Cloth/none");
}

Ref<Texture2D> SlotPictureChanger::OrNone(const Ref<Texture2D>& texture)
{
    if (!texture && !TextureNone)
        Preload();
    return texture ? texture : TextureNone;
}

Ref<Texture2D> SlotPictureChanger::TextureAt(const std::vector<Ref<Sprite>>& sprites, std::size_t index)
{
    const Ref<Sprite>& sprite = sprites[CheckedIndex(static_cast<long long>(index), sprites.size())];
    return sprite ? sprite->GetTexture() : nullptr;
}
