#pragma once

#include "effects/dress_up/slot_picture_changer.h"
#include "platform/skeleton/skeleton_renderer.h"

/// Puts any texture on the shape that a slot shows now. It lasts until an animation or a skin chooses the slot's
/// attachment again.
class SpineAttachmentChange final : public SlotPictureChanger
{
public:
    static void Describe(Registry& types);

    /// `sk` and `rd` count only while `skeleton` and `render` are not set. An unknown slot is passed over.
    /// Without a texture, a replaced slot goes back to its setup pose and any other shows `TextureNone`.
    void ChangeTexture(const Ref<Skeleton>& sk, const Ref<MeshRenderer>& rd, const std::string& slotName,
                       const Ref<Texture2D>& texture);
    void ChangeTexture(const Ref<Skeleton>& sk, const Ref<MeshRenderer>& rd,
                       const std::vector<std::string>& slotNameList, const std::vector<Ref<Sprite>>& spriteList);

    /// Each answers the new material, or null when the slot does not show that kind of attachment.
    Ref<Material> CreateRegionAttachmentByTexture(const Ref<Slot>& slot, const Ref<Texture2D>& texture);
    Ref<Material> CreateMeshAttachmentByTexture(const Ref<Slot>& slot, const Ref<Texture2D>& texture);

    /// On a page that has no material yet.
    Ref<AtlasRegion> CreateRegion(Texture2D& texture);

    /// For the object's renderer and the replaced pictures.
    void UpdateRenderQuene(int renderQueue);

    Ref<Skeleton> skeleton;
    Ref<MeshRenderer> render; ///< New materials get its render queue.

private:
    Ref<Material> Replace(Slot& slot, Texture2D& texture);
    void FreeMaterialOf(const Slot& slot);
};
