/*
 * Changes a slot's picture by giving the slot a copy of its attachment with a new region and
 * material. `ChangeTexture` decides whether to replace the picture, restore the slot or only drop
 * its material, while the two methods for a given attachment kind go straight to `Replace`.
 * `m_slotDict` holds the material made for each replaced slot, and `FreeMaterialOf` destroys it
 * once the slot is replaced again or restored.
 */
#include "effects/dress_up/spine_attachment_change.h"

#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void SpineAttachmentChange::Describe(Registry& types)
{
    using Self = SpineAttachmentChange;
    using Sk = const Ref<Skeleton>&;
    using Rd = const Ref<MeshRenderer>&;
    types.Class<Self, SlotPictureChanger>("SpineAttachmentChange")
        .Field("skeleton", &Self::skeleton)
        .NotSaved()
        .Field("render", &Self::render)
        .Method("ChangeTexture", Overload<Sk, Rd, const std::string&, const Ref<Texture2D>&>(&Self::ChangeTexture))
        .Method("ChangeTexture", Overload<Sk, Rd, const std::vector<std::string>&, const std::vector<Ref<Sprite>>&>(
                                     &Self::ChangeTexture))
        .Method("CreateRegionAttachmentByTexture", &Self::CreateRegionAttachmentByTexture)
        .Method("CreateMeshAttachmentByTexture", &Self::CreateMeshAttachmentByTexture)
        .Method("CreateRegion", &Self::CreateRegion)
        .Method("UpdateRenderQuene", &Self::UpdateRenderQuene);
}

void SpineAttachmentChange::ChangeTexture(const Ref<Skeleton>& sk, const Ref<MeshRenderer>& rd,
                                          const std::string& slotName, const Ref<Texture2D>& texture)
{
    RequireAlive();
    if (!skeleton)
        skeleton = sk;
    if (!render)
        render = rd;

    const Ref<Slot> slot = skeleton->FindSlot(slotName);
    if (!slot)
        return;

    // An entry in `m_slotDict` is what marks a slot as replaced. Without a texture, such a slot is
    // restored, and any other goes on to `OrNone` for the placeholder. A slot that shows nothing
    // has no shape to put a picture on, so at most an old material is freed.
    if (!texture && m_slotDict.Contains(slotName))
    {
        FreeMaterialOf(*slot);
        skeleton->ResetSlot(*slot);
    }
    else if (const Ref<Texture2D> picture = OrNone(texture); picture && slot->attachment)
        Replace(*slot, *picture);
    else
        FreeMaterialOf(*slot);
}

void SpineAttachmentChange::ChangeTexture(const Ref<Skeleton>& sk, const Ref<MeshRenderer>& rd,
                                          const std::vector<std::string>& slotNameList,
                                          const std::vector<Ref<Sprite>>& spriteList)
{
    // All textures are gathered first, so a list that is too short throws before the first slot
    // changes.
    const std::vector<Ref<Texture2D>> textures = TexturesFor(slotNameList, spriteList);
    for (std::size_t i = 0; i < slotNameList.size(); ++i)
        ChangeTexture(sk, rd, slotNameList[i], textures[i]);
}

Ref<Material> SpineAttachmentChange::CreateRegionAttachmentByTexture(const Ref<Slot>& slot,
                                                                     const Ref<Texture2D>& texture)
{
    // `render` must be set by now, because `Replace` reads its queue and, unlike `ChangeTexture`,
    // this method does not set it.
    return slot && slot->attachment.As<RegionAttachment>() && texture ? Replace(*slot, *texture) : nullptr;
}

Ref<Material> SpineAttachmentChange::CreateMeshAttachmentByTexture(const Ref<Slot>& slot, const Ref<Texture2D>& texture)
{
    return slot && slot->attachment.As<MeshAttachment>() && texture ? Replace(*slot, *texture) : nullptr;
}

Ref<AtlasRegion> SpineAttachmentChange::CreateRegion(Texture2D& texture)
{
    // `Replace` fills in the page's material right after this call.
    return New<AtlasRegion>(texture, nullptr);
}

void SpineAttachmentChange::UpdateRenderQuene(int renderQueue)
{
    // Every page's, or the parts of the character would be drawn out of order.
    std::vector<Ref<Material>> materials = GetComponent<MeshRenderer>()->OwnMaterials();
    // The materials made by `Replace` are tracked in `m_slotDict`, so they are taken from there.
    for (const auto& [slotName, material] : m_slotDict)
        materials.push_back(material);

    for (const Ref<Material>& material : materials)
        if (material)
            material->SetRenderQueue(renderQueue);
}

Ref<Material> SpineAttachmentChange::Replace(Slot& slot, Texture2D& texture)
{
    const Ref<Material> material = New<Material>(Shader::Find(Shader::Transparent));
    material->SetMainTexture(texture);
    // The new picture takes the renderer's queue, so that it is drawn along with the rest of the
    // character.
    material->SetRenderQueue(render->SharedMaterial()->RenderQueue());

    // The region is changed on a copy, so the attachment that was shown before keeps its own
    // picture.
    slot.attachment = slot.attachment->Copy(true);
    slot.attachment->region = CreateRegion(texture);
    slot.attachment->region->page->material = material;

    // This must stand between the two steps around it. The slot already uses the new material, so
    // the old one can go; were the new one stored first, this call would find and destroy it
    // instead.
    FreeMaterialOf(slot);
    return m_slotDict[slot.name] = material;
}

void SpineAttachmentChange::FreeMaterialOf(const Slot& slot)
{
    // The dictionary is the way to find the material by slot name, so it is destroyed before its
    // entry is erased.
    Destroy(m_slotDict.ValueOf(slot.name));
    m_slotDict.Erase(slot.name);
}
