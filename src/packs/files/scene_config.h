#pragma once

#include "packs/files/side_file.h"
#include "platform/base/maths.h"

class Registry;

/// The contents of a scene's config file.
struct SceneConfigData final : Object
{
    /// The file's own form of the engine's vector, which it converts to and from field by field.
    struct Vector3
    {
        Vector3() = default;
        Vector3(float x, float y, float z) : x(x), y(y), z(z) {}
        Vector3(const ::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
        operator ::Vector3() const { return {x, y, z}; }

        float x = 0, y = 0, z = 0;
    };

    /// Likewise for rotations. It starts as no rotation.
    struct Quaternion
    {
        Quaternion() = default;
        Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
        Quaternion(const ::Quaternion& q) : x(q.x), y(q.y), z(q.z), w(q.w) {}
        operator ::Quaternion() const { return {w, x, y, z}; }

        float x = 0, y = 0, z = 0, w = 1;
    };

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
