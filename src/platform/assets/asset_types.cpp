/*
 * Describes the types of assets, packs and scene loading in one call. The ".prefab" loader is
 * added here, under SceneObject, because that is what LoadTemplate returns.
 */
#include "platform/assets/asset_types.h"

#include "platform/assets/object_files.h"
#include "platform/assets/pack.h"
#include "platform/assets/pack_manifest.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_loading.h"

void DescribeAssetTypes(Registry& types)
{
    Asset::Describe(types);
    TextAsset::Describe(types);
    AssetRequest::Describe(types);
    Pack::Describe(types);
    PackManifest::Describe(types);
    SceneLoad::Describe(types);
    Resources::Describe(types);
    AddAssetLoader(".prefab", TypeOf<SceneObject>(), LoadTemplate);
}
