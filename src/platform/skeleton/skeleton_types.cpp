/*
 * Registers the types that make up a skeleton and the records of its file, then ties the extension
 * ".skeleton" to `LoadSkeletonFile`, with `SkeletonData` as the type it loads.
 */
#include "platform/skeleton/skeleton_types.h"

#include "platform/skeleton/animated_skeleton.h"
#include "platform/skeleton/skeleton_file.h"

void DescribeSkeletonTypes(Registry& types)
{
    AtlasPage::Describe(types);
    AtlasRegion::Describe(types);
    Attachment::Describe(types);
    RegionAttachment::Describe(types);
    MeshAttachment::Describe(types);
    Skin::Describe(types);
    SkeletonData::Describe(types);
    Slot::Describe(types);
    Skeleton::Describe(types);
    SkeletonRenderer::Describe(types);
    AnimatedSkeleton::Describe(types);

    DescribeSkeletonFile(types);
    AddAssetLoader(".skeleton", TypeOf<SkeletonData>(), LoadSkeletonFile);
}
