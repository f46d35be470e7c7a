/*
 * Registers the scene config records and their side file with the reflection registry. The nested
 * vector and rotation types are registered apart from the engine's own, each with a constructor
 * that takes the engine's type.
 */
#include "packs/files/scene_config.h"

#include "platform/reflect/registry.h"

void SceneConfig::Describe(Registry& types)
{
    using Point = SceneConfigData::Vector3;
    types.Struct<Point>("SceneConfigData.Vector3")
        .Constructor<>()
        .Constructor<float, float, float>()
        .Constructor<::Vector3>()
        .Field("x", &Point::x)
        .Field("y", &Point::y)
        .Field("z", &Point::z);

    using Turn = SceneConfigData::Quaternion;
    // The four numbers are taken here as x, y, z, w, while the engine's type is built with w
    // first; the conversions in SceneConfigData::Quaternion do the reordering.
    types.Struct<Turn>("SceneConfigData.Quaternion")
        .Constructor<>()
        .Constructor<float, float, float, float>()
        .Constructor<::Quaternion>()
        .Field("x", &Turn::x)
        .Field("y", &Turn::y)
        .Field("z", &Turn::z)
        .Field("w", &Turn::w);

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

    // LoadFromString fills the same Data as Load, so whichever runs last determines what the
    // object holds.
    DescribeSideFile(types.Class<SceneConfig>("SceneConfig"))
        .Constant("EXTENSION_NAME", EXTENSION_NAME)
        .Static("GetSceneConfigPath", &GetSceneConfigPath)
        .Method("LoadFromString", &SceneConfig::LoadFromString);
}
