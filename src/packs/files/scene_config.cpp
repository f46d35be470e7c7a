#include "packs/files/scene_config.h"

#include "platform/reflect/registry.h"

void SceneConfig::Describe(Registry& types)
{
    using Placed = SceneConfigData::SceneObject;
    types.Class<Placed>("SceneConfigData.SceneObject")
        .Constructor()
        .Field("AssetName", &Placed::AssetName)
        .Field("Position", &Placed::Position)
        .Field("Scale", &Placed::Scale)
        .Field("Rotation", &Placed::Rotation)
        .Field("ParentName", &Placed::ParentName);

    types.Class<SceneConfigData>("SceneConfigData")
        .Constructor()
        .Field("LevelName", &SceneConfigData::LevelName)
        .Field("SceneObjects", &SceneConfigData::SceneObjects);

    DescribeSideFile(types.Class<SceneConfig>("SceneConfig"))
        .Constant("EXTENSION_NAME", EXTENSION_NAME)
        .Static("GetSceneConfigPath", &GetSceneConfigPath)
        .Method("LoadFromString", &SceneConfig::LoadFromString);
}
