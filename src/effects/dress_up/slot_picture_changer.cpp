/*
 * Supplies the placeholder texture and the list of textures that slot-changing components work
 * from. The placeholder is loaded on the first frame, or earlier when `OrNone` needs it.
 */
#include "effects/dress_up/slot_picture_changer.h"

#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

void SlotPictureChanger::Describe(Registry& types)
{
    types.Class<SlotPictureChanger, Component>("SlotPictureChanger")
        .Hidden()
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
    // If the load yields nothing, the answer is null and the next call without a texture tries
    // again.
    if (!texture && !TextureNone)
        Preload();
    return texture ? texture : TextureNone;
}

std::vector<Ref<Texture2D>> SlotPictureChanger::TexturesFor(const std::vector<std::string>& slotNameList,
                                                            const std::vector<Ref<Sprite>>& spriteList)
{
    // Three slots with five sprites use the first three; three slots with two sprites throw.
    if (spriteList.size() < slotNameList.size())
        throw ArgumentError(fmt::format("A picture, or false for none, expected for each of the {} slots, got {}",
                                        slotNameList.size(), spriteList.size()));

    std::vector<Ref<Texture2D>> textures;
    // Null entries stay in place, so that index i still means slot i and the caller can see that
    // no picture was given.
    for (std::size_t i = 0; i < slotNameList.size(); ++i)
        textures.push_back(spriteList[i] ? spriteList[i]->GetTexture() : nullptr);
    return textures;
}
