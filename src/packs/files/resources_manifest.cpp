/*
 * Reads a game's pack list into memory and answers which pack holds an asset or a scene. Load
 * fills Data through SideFile, drops null records and then builds two reverse tables, from asset
 * to packs and from scene path to pack. Queries by pack or level name go straight to Data, while
 * queries by asset or scene path go to the tables. The tables are a snapshot: a change made to
 * Data afterwards does not reach them until the next successful Load.
 */
#include "packs/files/resources_manifest.h"

#include "packs/files/pack_layout.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace
{
// Takes the null records out of a map, so that later loops can use each record without a check.
// The order of the remaining keys is kept.
template <class T>
void DropNulls(OrderedMap<Ref<T>>& records)
{
    // Nearly free for a map without nulls, which is then not rebuilt.
    if (std::ranges::all_of(records, [](const auto& entry) { return static_cast<bool>(entry.second); }))
        return;

    // The old contents are moved out first, so the loop walks them while the emptied map is filled
    // again.
    for (const auto& [key, record] : std::exchange(records, {}))
        if (record)
            records[key] = record;
}
} // namespace

void ResourcesManifest::Describe(Registry& types)
{
    using PackRecord = ResourcesManifestData::AssetBundle;
    types.Class<PackRecord>("ResourcesManifestData.AssetBundle")
        .Constructor()
        .Field("AssetBundleName", &PackRecord::AssetBundleName)
        .Field("Assets", &PackRecord::Assets)
        .Field("Scenes", &PackRecord::Scenes)
        .Field("Size", &PackRecord::Size)
        .Field("CompressSize", &PackRecord::CompressSize)
        .Field("IsCompress", &PackRecord::IsCompress)
        .Field("IsNative", &PackRecord::IsNative)
        .Field("IsPermanent", &PackRecord::IsPermanent);

    using SceneRecord = ResourcesManifestData::Scene;
    types.Class<SceneRecord>("ResourcesManifestData.Scene")
        .Constructor()
        .Field("SceneLevelName", &SceneRecord::SceneLevelName)
        .Field("ScenePath", &SceneRecord::ScenePath)
        .Field("SceneConfigPath", &SceneRecord::SceneConfigPath);

    types.Class<ResourcesManifestData>("ResourcesManifestData")
        .Constructor()
        .Field("Version", &ResourcesManifestData::Version)
        .Field("AssetBundles", &ResourcesManifestData::AssetBundles)
        .Field("Scenes", &ResourcesManifestData::Scenes);

    DescribeSideFile(types.Class<ResourcesManifest>("ResourcesManifest"))
        .Method("Find", &ResourcesManifest::Find)
        .Method("FindScene", &ResourcesManifest::FindScene)
        .Method("GetAllAssetBundleName", &ResourcesManifest::GetAllAssetBundleName)
        .Method("GetAssetBundleNameByScene", &ResourcesManifest::GetAssetBundleNameByScene)
        .Method("GetAssetBundleNameBySceneLevelName", &ResourcesManifest::GetAssetBundleNameBySceneLevelName)
        .Method("IsPermanent", &ResourcesManifest::IsPermanent)
        .Method("GetAssetBundleSize", &ResourcesManifest::GetAssetBundleSize)
        .Method("GetAssetBundleCompressSize", &ResourcesManifest::GetAssetBundleCompressSize);

    types.Statics("Utils")
        .Static("GetGameFolder", &Utils::GetGameFolder)
        .Static("GetSubAppCode", &Utils::GetGameFolder);
}

bool ResourcesManifest::Load(const std::string& file_name)
{
    // A failed read leaves Data as it was, so returning here keeps the tables of an earlier load
    // in step with it.
    if (!SideFile::Load(file_name))
        return false;

    // This has to come before BuildTables, which dereferences each pack unchecked.
    DropNulls(Data->AssetBundles);
    DropNulls(Data->Scenes);
    BuildTables();
    return true;
}

void ResourcesManifest::BuildTables()
{
    // Starting from fresh tables keeps a second load from adding to the first one's entries. They
    // exist even for a manifest without packs, which is how GetAllAssetBundleName tells "not
    // loaded" from "not listed".
    AssetTable.emplace();
    SceneTable.emplace();
    for (const auto& [key, pack] : Data->AssetBundles)
    {
        // With packs a and b both listing asset x, AssetTable[x] becomes {a, b}. An entry is made
        // only along with its first name, so no list in the table is empty.
        for (const std::string& asset : pack->Assets)
            (*AssetTable)[asset].push_back(pack->AssetBundleName);
        // A scene keeps the first pack that lists it; later packs with the same scene are passed
        // over.
        for (const std::string& scene : pack->Scenes)
            if (!SceneTable->Contains(scene))
                (*SceneTable)[scene] = pack->AssetBundleName;
    }
}

Ref<ResourcesManifestData::AssetBundle> ResourcesManifest::Find(std::string_view assetbundlename) const
{
    return Data ? Data->AssetBundles.ValueOf(assetbundlename) : nullptr;
}

Ref<ResourcesManifestData::Scene> ResourcesManifest::FindScene(std::string_view scene_name) const
{
    return Data ? Data->Scenes.ValueOf(scene_name) : nullptr;
}

std::optional<std::vector<std::string>> ResourcesManifest::GetAllAssetBundleName(std::string_view asset) const
{
    if (!AssetTable)
        Log::Error(fmt::format("ResourceManifest AssetTable is null, can not load:{}", asset));
    else if (const auto* found = AssetTable->Find(asset))
        return *found;
    else
        Log::Warning(fmt::format("ResourceManifest AssetTable does NOT contain this asset, can not load:{}", asset));
    return std::nullopt;
}

std::optional<std::string> ResourcesManifest::GetAssetBundleNameByScene(std::string_view scene_path) const
{
    if (SceneTable)
        if (const auto* found = SceneTable->Find(scene_path))
            return *found;
    return std::nullopt;
}

std::optional<std::string> ResourcesManifest::GetAssetBundleNameBySceneLevelName(std::string_view scene_name) const
{
    // Two steps: the level name leads to the scene's record, and that record's ScenePath is the
    // key into SceneTable.
    const auto scene = FindScene(scene_name);
    return scene ? GetAssetBundleNameByScene(scene->ScenePath) : std::nullopt;
}

bool ResourcesManifest::IsPermanent(std::string_view assetbundlename) const
{
    const auto pack = Find(assetbundlename);
    return pack && pack->IsPermanent;
}

std::int64_t ResourcesManifest::GetAssetBundleSize(std::string_view name) const
{
    const auto pack = Find(name);
    return pack ? pack->Size : 0;
}

std::int64_t ResourcesManifest::GetAssetBundleCompressSize(std::string_view name) const
{
    const auto pack = Find(name);
    return pack ? pack->CompressSize : 0;
}

std::string Utils::GetGameFolder(const ResourcesManifest& manifest)
{
    // Any name that contains the main app's folder name is passed over, not only one that starts
    // with it. A name like "game/ui/menu" gives "game"; one without a slash is returned whole,
    // since find then gives npos.
    for (const auto& [name, pack] : manifest.Data->AssetBundles)
        if (name != Common::MAIN_MANIFEST_FILE_NAME && !Contains(name, Common::MAINAPP))
            return name.substr(0, name.find('/'));
    return Common::MAINAPP;
}
