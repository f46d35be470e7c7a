#pragma once

#include "platform/skeleton/skeleton_clip.h"
#include "platform/skeleton/skin.h"

/// What all characters of one kind share; skeleton_file.h describes its file. Once it is loaded, only the entries of
/// its skins change.
class SkeletonData final : public Asset
{
public:
    static void Describe(Registry& types);

    struct BoneData
    {
        std::optional<int> parent; ///< Comes before its children.
        BonePose setupPose;
    };

    struct SlotData
    {
        int bone = 0;
        std::string setupAttachment;
        Color setupColor = Color::White;
    };

    /// The first of that name; null when there is none.
    Ref<AtlasRegion> FindRegion(std::string_view name) const;

    /// Throws `ArgumentError` when there is none.
    Skin& GetSkin(std::string_view name) const;

    /// From the space of each bone to the skeleton's, given a pose for each.
    void PlaceBones(std::span<const BonePose> poses, std::vector<Matrix>& matrices) const;
    std::vector<BonePose> SetupPose() const;

    std::vector<Ref<AtlasPage>> pages;
    std::vector<Ref<AtlasRegion>> regions;
    std::vector<BoneData> bones;
    OrderedMap<SlotData> slots; ///< From back to front.
    OrderedMap<Ref<Skin>> skins;
    OrderedMap<SkeletonClip> animations;
};
