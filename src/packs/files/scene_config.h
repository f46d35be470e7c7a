#pragma once

#include "packs/files/side_file.h"
#include "platform/base/maths.h"

class Registry;

/// The contents of a scene's config file.
struct SceneConfigData final : Object
{
    struct SceneObject final : Object
    {
        std::string AssetName;
        Vector3 Position, Scale;
        Quaternion Rotation;
        std::string ParentName;
    };

    std::string LevelName;
    std::vector<Ref<SceneObject>> SceneObjects;
};

/// Where the templates of a scene stand. It is for the tools that make packs; the running app reads none.
class SceneConfig final : public SideFile<SceneConfigData>
{
public:
    static void Describe(Registry& types);

    static constexpr char EXTENSION_NAME[] = ".txt";

    static std::string GetSceneConfigPath(const std::string& scene_path)
    {
        return scene_path + "Config" + EXTENSION_NAME;
    }

    bool LoadFromString(std::string_view str) { return SimpleJsonReader::ReadFromString(Data, str); }
};
