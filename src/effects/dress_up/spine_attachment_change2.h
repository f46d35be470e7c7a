#pragma once

#include "effects/dress_up/slot_picture_changer.h"
#include "platform/skeleton/animated_skeleton.h"

/// Puts any texture into a private copy of a character's skin, where it outlasts animations and touches no other
/// character.
///
/// Its materials are not destroyed but go with the last attachment that uses them, which `ChangeSkin` may have given to
/// other characters.
class SpineAttachmentChange2 final : public SlotPictureChanger
{
public:
    static void Describe(Registry& types);

    static float InverseLerp(float a, float b, float value) { return (value - a) / (b - a); }

    /// Replaces the slot's first attachment; an unknown slot is passed over. Without a texture, a replaced slot gets
    /// its original picture back and any other shows `TextureNone`.
    void ChangeTexture(AnimatedSkeleton& sk, const std::string& slotName, const Ref<Texture2D>& texture);
    void ChangeTexture(AnimatedSkeleton& sk, const std::vector<std::string>& slotNameList,
                       const std::vector<Ref<Sprite>>& spriteList);

    /// Works on `skeleton` once that is set. `keepChanged` writes the replaced pictures into the new skin, which all
    /// characters of the same data share.
    void ChangeSkin(const Ref<AnimatedSkeleton>& sk, const std::string& skinName, bool keepChanged,
                    bool cloneMeshesAsLinked);

    /// The whole texture, drawn with a copy of `source`.
    Ref<AtlasRegion> CreateRegion(Texture2D& texture, Material& source, float scale = 1);

    Ref<AnimatedSkeleton> skeleton;
    Ref<MeshRenderer> render; ///< Scenes may set it; nothing reads it.

private:
    void WearPrivateSkin(Skeleton& character);
    void Replace(Skeleton& character, const Slot& slot, Texture2D& texture);
    void Restore(Skeleton& character, Slot& slot);

    Ref<Skin> customSkin;
    Ref<Material> sourceMaterial;
    std::map<Skin::Key, std::string> m_AttachmentDict; ///< The replaced entries, with the name of their slot.
};
