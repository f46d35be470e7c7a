#pragma once

#include "packs/files/side_file.h"

class Registry;

/// The contents of a game's "ResourcesManifest.cfg".
struct ResourcesManifestData final : Object
{
    struct AssetBundle final : Object
    {
        std::string AssetBundleName;     ///< Its key, and its path in the game's folder.
        std::vector<std::string> Assets; ///< Project paths in lower case.
        std::vector<std::string> Scenes;
        std::int64_t Size = 0, CompressSize = 0; ///< In bytes.
        bool IsCompress = false;                 ///< The server has it as a ".7z" file.
        bool IsNative = false;                   ///< It ships with the app and is copied on the first run.
        bool IsPermanent = false;                ///< Once open, it is kept in the managers' permanent table.
    };

    struct Scene final : Object
    {
        std::string SceneLevelName;
        std::string ScenePath;
        std::string SceneConfigPath;
    };

    std::uint32_t Version = 0;
    OrderedMap<Ref<AssetBundle>> AssetBundles; ///< May also list the pack manifest.
    OrderedMap<Ref<Scene>> Scenes;             ///< By level name.
};

/// Says which packs a game has, and which of them hold an asset or a scene.
class ResourcesManifest final : public SideFile<ResourcesManifestData>
{
public:
    static void Describe(Registry& types);

    /// Entries of the file that are `null` are left out.
    bool Load(const std::string& file_name) override;

    /// Null for an unknown name.
    Ref<ResourcesManifestData::AssetBundle> Find(std::string_view assetbundlename) const;
    Ref<ResourcesManifestData::Scene> FindScene(std::string_view scene_name) const;

    /// In the manifest's order. Nothing, with a log line, when no pack holds the asset.
    std::optional<std::vector<std::string>> GetAllAssetBundleName(std::string_view asset) const;

    /// Whether a pack holds the asset, asked without a log line.
    bool HoldsAsset(std::string_view asset) const { return AssetTable && AssetTable->Contains(asset); }

    /// The first pack that holds the scene.
    std::optional<std::string> GetAssetBundleNameByScene(std::string_view scene_path) const;
    std::optional<std::string> GetAssetBundleNameBySceneLevelName(std::string_view scene_name) const;

    // False or 0 for an unknown pack.
    bool IsPermanent(std::string_view assetbundlename) const;
    std::int64_t GetAssetBundleSize(std::string_view name) const;
    std::int64_t GetAssetBundleCompressSize(std::string_view name) const;

private:
    void BuildTables();

    // Missing until a load has succeeded. Ordered maps for their flat table, which the packs of a large game outgrow
    // the caches in less than a hashed map of nodes.
    std::optional<OrderedMap<std::vector<std::string>>> AssetTable;
    std::optional<OrderedMap<std::string>> SceneTable;
};

namespace Utils
{
/// The first folder in the name of the first pack that is not the main app's; "mainapp" when there is none.
std::string GetGameFolder(const ResourcesManifest& manifest);
} // namespace Utils
