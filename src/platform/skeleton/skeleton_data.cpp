/*
 * Looks up regions and skins by name, and turns one pose per bone into matrices in the skeleton's
 * space. `SetupPose` lists its poses in the order of `bones`, which is the order `PlaceBones`
 * expects.
 */
#include "platform/skeleton/skeleton_data.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

#include <algorithm>

void SkeletonData::Describe(Registry& types)
{
    types.Class<SkeletonData, Asset>("SkeletonData").Method("FindRegion", &SkeletonData::FindRegion);
}

Ref<AtlasRegion> SkeletonData::FindRegion(std::string_view name) const
{
    const auto found = std::ranges::find(regions, name, &AtlasRegion::name);
    return found == regions.end() ? nullptr : *found;
}

Skin& SkeletonData::GetSkin(std::string_view name) const
{
    const Ref<Skin>* skin = skins.Find(name);
    if (!skin)
        throw ArgumentError(fmt::format("The skeleton \"{}\" has no skin \"{}\"", Name(), name));
    return **skin;
}

void SkeletonData::PlaceBones(std::span<const BonePose> poses, std::vector<Matrix>& matrices) const
{
    matrices.clear();
    for (const BoneData& bone : bones)
    {
        // The number of matrices placed so far is the index of this bone, so `poses` needs an
        // entry for each bone and a parent must stand earlier in `bones`.
        const Matrix local = poses[matrices.size()].ToMatrix();
        matrices.push_back(bone.parent ? matrices[*bone.parent] * local : local);
    }
}

std::vector<BonePose> SkeletonData::SetupPose() const
{
    std::vector<BonePose> poses;
    for (const BoneData& bone : bones)
        poses.push_back(bone.setupPose);
    return poses;
}
