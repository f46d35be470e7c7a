/*
 * Changes slot pictures by editing a private copy of the character's skin, so that they stay when
 * slots are reset. `ChangeTexture` makes sure that the copy is worn, then `Replace` puts a new
 * attachment into it or `Restore` reverts the slot's entries. `m_AttachmentDict` maps each
 * replaced skin key to its slot name, and `m_slotDict` maps slot names to materials. `ChangeSkin`
 * uses the keys to carry the pictures over to another skin.
 */
#include "effects/dress_up/spine_attachment_change2.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace
{
/// A region that is no wider only marks a place: a picture put there has its own size rather than the marker's.
constexpr float WidestMarker = 16;
} // namespace

void SpineAttachmentChange2::Describe(Registry& types)
{
    using Self = SpineAttachmentChange2;
    using Sk = AnimatedSkeleton&;
    types.Class<Self, SlotPictureChanger>("SpineAttachmentChange2")
        .Field("skeleton", &Self::skeleton)
        .Field("render", &Self::render)
        .Internal("customSkin", &Self::customSkin)
        .Internal("sourceMaterial", &Self::sourceMaterial)
        .Method("ChangeTexture", Overload<Sk, const std::string&, const Ref<Texture2D>&>(&Self::ChangeTexture))
        .Method("ChangeTexture",
                Overload<Sk, const std::vector<std::string>&, const std::vector<Ref<Sprite>>&>(&Self::ChangeTexture))
        .Method("ChangeSkin", &Self::ChangeSkin)
        .Method("CreateRegion", &Self::CreateRegion)
        .Static("InverseLerp", &InverseLerp);
}

void SpineAttachmentChange2::ChangeTexture(AnimatedSkeleton& sk, const std::string& slotName,
                                           const Ref<Texture2D>& texture)
{
    RequireAlive();
    if (!skeleton)
        skeleton = sk;

    Skeleton& character = sk.GetSkeleton();
    // The first page's material is picked up once and serves as the template that `CreateRegion`
    // copies, so new pictures share its shader.
    if (!sourceMaterial && !character.Data().pages.empty())
        sourceMaterial = character.Data().pages.front()->material;
    // This must come before `Replace` and `Restore`, as both edit `customSkin`.
    WearPrivateSkin(character);

    const Ref<Slot> slot = character.FindSlot(slotName);
    if (!slot)
        return;
    if (!texture && m_slotDict.Contains(slotName))
        Restore(character, *slot);
    else
        Replace(character, *slot, *OrNone(texture));
}

void SpineAttachmentChange2::ChangeTexture(AnimatedSkeleton& sk, const std::vector<std::string>& slotNameList,
                                           const std::vector<Ref<Sprite>>& spriteList)
{
    const std::vector<Ref<Texture2D>> textures = TexturesFor(slotNameList, spriteList);
    for (std::size_t i = 0; i < slotNameList.size(); ++i)
        ChangeTexture(sk, slotNameList[i], textures[i]);
}

void SpineAttachmentChange2::ChangeSkin(const Ref<AnimatedSkeleton>& sk, const std::string& skinName, bool keepChanged,
                                        bool cloneMeshesAsLinked)
{
    RequireAlive();
    if (!skeleton)
        skeleton = sk;

    Skeleton& character = skeleton->GetSkeleton();
    Skin& next = character.Data().GetSkin(skinName);
    // The pictures are copied while the old skin is still worn, because `SetSkin` below changes
    // what `GetSkin` answers. A key that the worn skin lacks is passed over.
    if (const Ref<Skin>& worn = character.GetSkin(); worn && keepChanged)
        for (const auto& [key, slotName] : m_AttachmentDict)
            if (const Ref<Attachment> attachment = worn->Find(key))
                next.Replace(key, *attachment->Copy(cloneMeshesAsLinked));

    character.SetSkin(next);
    // Makes the slots take their attachments from the skin just set.
    character.ResetSlots();
}

Ref<AtlasRegion> SpineAttachmentChange2::CreateRegion(Texture2D& texture, Material& source, float)
{
    // Works on a copy, so the source material keeps its own name and texture. The unnamed number
    // is ignored.
    const Ref<Material> material = source.Copy();
    material->SetName(texture.Name() + source.shader->Name());
    material->SetMainTexture(texture);
    return New<AtlasRegion>(texture, material);
}

void SpineAttachmentChange2::WearPrivateSkin(Skeleton& character)
{
    // After `ChangeSkin` the character wears something else, so the next picture change makes a
    // fresh copy of that skin rather than editing the old one.
    if (customSkin && customSkin == character.GetSkin())
        return;
    customSkin = character.CopyOfSkin();
    character.SetSkin(customSkin);
}

void SpineAttachmentChange2::Replace(Skeleton& character, const Slot& slot, Texture2D& texture)
{
    const std::vector<Skin::Entry>& entries = customSkin->Entries();
    // Only the first entry of the slot serves as the shape and is replaced; further entries for
    // the same slot stay as they are.
    const auto first = std::ranges::find_if(entries, [&](const auto& entry) { return entry.key.slot == slot.index; });
    if (first == entries.end())
        return Log::Warning("Not attachment found for slot: " + slot.name);

    const Ref<Attachment> copy = first->attachment->Copy(true);
    copy->region = CreateRegion(texture, *sourceMaterial);
    // Measures the entry's own region, since the copy already has the new one. A region 16 wide
    // makes the quad take the picture's size; at 17 the quad keeps its own.
    if (const auto quad = copy.As<RegionAttachment>(); quad && first->attachment->region->size.x <= WidestMarker)
        quad->size = copy->region->size;

    // The key is built before `Replace` changes the entries that `first` points into. An entry
    // without a name gets one from its slot: "hat" becomes "hat_a_1".
    const Skin::Key key{slot.index, first->key.name.empty() ? slot.name + "_a_1" : first->key.name};
    customSkin->Replace(key, *copy);
    // The skin alone does not change what the slots show, so they are reset to pick up the new
    // attachment.
    character.ResetSlots();
    m_slotDict[slot.name] = copy->region->page->material;
    m_AttachmentDict[key] = slot.name;
}

void SpineAttachmentChange2::Restore(Skeleton& character, Slot& slot)
{
    const auto isOfSlot = [&](const auto& entry) { return entry.second == slot.name; };
    // A slot can have several keys here. They must all be reverted before the entries are erased
    // below, as the entries are where the keys are kept.
    for (const auto& entry : m_AttachmentDict)
        if (isOfSlot(entry))
            customSkin->Revert(entry.first);

    std::erase_if(m_AttachmentDict, isOfSlot);
    m_slotDict.Erase(slot.name);
    // Comes last, so that the slot picks up the reverted attachment.
    character.ResetSlot(slot);
}
