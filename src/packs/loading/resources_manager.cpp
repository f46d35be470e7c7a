/*
 * Turns an asset path into a loaded object, from the packs, the built-in resources or both, as the
 * current load pattern allows. The Load functions ask one pack manager, chosen by the path or a
 * flag, while LoadWithFallback and Find may ask both. The pattern and the folder prefixes live in
 * the shared Statics, so a change there affects every later call. LoadByteFile and LoadTextFile
 * stand apart: they read plain files and ignore the pattern.
 */
#include "packs/loading/resources_manager.h"

#include "packs/files/file_helper.h"
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "platform/assets/resources.h"
#include "platform/reflect/registry.h"

namespace ResourcesManager
{
// The flag settles it alone; without it, the folder has to occur in the path, so a relative path
// inside the main app does not count.
bool BelongsToMainApp(std::string_view asset, bool isMainApp)
{
    return isMainApp || Contains(asset, "Assets/MainApp/");
}

namespace
{
// The pack search comes as a callable because asking for a manager can create it, and the main
// app's launches on creation. Under Original or StreamingAssets it is never called, so no manager
// is touched. Null from the packs is no error here: under All the built-in resources come next.
template <class LoadFromPacks>
Ref<EngineObject> LoadByPattern(const TypeInfo& type, std::string_view asset, LoadFromPacks loadFromPacks)
{
    const emLoadPattern pattern = State<Statics>().LoadPattern->ResourcesLoadPattern();
    if (UsesPacks(pattern))
        if (Ref<EngineObject> loaded = loadFromPacks())
            return loaded;
    return UsesBuiltIns(pattern) ? LoadResources(type, asset) : nullptr;
}
} // namespace

// With "chess", LoadByRelativePath then looks under "Assets/Game/chess/". This changes the paths
// only: the sub-game manager keeps its own GamePackName and has to be launched separately.
void SetGameFolderName(const std::string& gameName)
{
    Statics& statics = State<Statics>();
    statics.GAME_FOLDER = gameName;
    statics.SUBGAME_RESOURCES_DIRECTORY = "Assets/Game/" + gameName + "/";
}

// Just one manager is asked. An asset that belongs to the main app and is not found in its packs
// is not looked for in the game's; LoadWithFallback does that.
Ref<EngineObject> Load(const TypeInfo& type, std::string_view asset, bool isMainApp)
{
    return LoadByPattern(type, asset, [&] {
        return BelongsToMainApp(asset, isMainApp) ? AssetBundleManager::Instance()->LoadAsset(type, asset)
                                                  : AssetBundleSubGameManager::Instance()->LoadAsset(type, asset);
    });
}

namespace
{
/// Asks the main app's packs first where the asset belongs there, then the game's. `quietly`, a manager whose packs do
/// not hold the asset is not asked at all.
Ref<EngineObject> LoadFromEither(const TypeInfo& type, std::string_view asset, bool isMainApp, bool quietly)
{
    return LoadByPattern(type, asset, [&] {
        const auto ask = [&](const auto& manager) {
            // HoldsAsset consults the manifests, so Find can pass over a manager without a logged
            // failure. An asset that is listed but does not load still goes through LoadGeneric
            // and is reported.
            return !quietly || manager->HoldsAsset(asset) ? manager->LoadGeneric(type, asset) : nullptr;
        };
        if (BelongsToMainApp(asset, isMainApp))
            if (Ref<EngineObject> loaded = ask(AssetBundleManager::Instance()))
                return loaded;
        // Reached directly for a game's asset, and as the second try for a main app asset that
        // gave null above.
        return ask(AssetBundleSubGameManager::Instance());
    });
}
} // namespace

Ref<EngineObject> LoadWithFallback(const TypeInfo& type, std::string_view asset, bool isMainApp)
{
    return LoadFromEither(type, asset, isMainApp, false);
}

Ref<EngineObject> Find(const TypeInfo& type, std::string_view asset, bool isMainApp)
{
    return LoadFromEither(type, asset, isMainApp, true);
}

// Here "ui/a.prefab" for the game "chess" becomes "Assets/Game/chess/ui/a.prefab", so the caller
// must not pass the full path.
Ref<EngineObject> LoadByRelativePath(const std::string& assetName)
{
    return Load(State<Statics>().SUBGAME_RESOURCES_DIRECTORY + assetName, false);
}

Ref<EngineObject> LoadByRelativePath(const TypeInfo& systemType, const std::string& assetName)
{
    return Load(systemType, State<Statics>().SUBGAME_RESOURCES_DIRECTORY + assetName, false);
}

Ref<EngineObject> LoadMainAppResource(const std::string& assetName)
{
    return Load(State<Statics>().MAINGAME_RESOURCES_DIRECTORY + assetName, true);
}

Ref<EngineObject> LoadMainAppResource(const TypeInfo& systemType, const std::string& assetName)
{
    return Load(systemType, State<Statics>().MAINGAME_RESOURCES_DIRECTORY + assetName, true);
}

// The flag sends this to the main app's manager, whatever folder the constant names.
Ref<EngineObject> LoadContainerResource(const std::string& assetName)
{
    return Load(CONTAINER_RESOURCES_DIRECTORY + assetName, true);
}

Ref<EngineObject> LoadContainerResource(const TypeInfo& systemType, const std::string& assetName)
{
    return Load(systemType, CONTAINER_RESOURCES_DIRECTORY + assetName, true);
}

// Called directly, it looks in the built-in resources whatever the pattern says.
Ref<EngineObject> LoadResources(const TypeInfo& type, std::string_view asset)
{
    // The same asset path serves packs and built-in resources, but the latter are asked for by a
    // name without extension, relative to RESOURCES_LOCAL_DIRECTORY.
    const std::string name = FileHelper::AbsoluteToRelativePath(State<Statics>().RESOURCES_LOCAL_DIRECTORY,
                                                                FileHelper::GetPathWithoutExtension(asset));
    return Resources::Load(name, type);
}

// Nothing means that the file is missing or was not read; an empty file gives an empty string, so
// test the optional and not its length.
std::optional<std::string> LoadByteFile(const std::string& file_name)
{
    std::optional<std::string> bytes;
    if (FileExists(file_name))
        Reported({}, [&] { bytes = ReadFile(file_name); });
    return bytes;
}

std::optional<std::string> LoadTextFile(const std::string& file_name)
{
    const std::optional<std::string> bytes = LoadByteFile(file_name);
    return bytes ? std::optional<std::string>(WithoutByteOrderMark(*bytes)) : std::nullopt;
}

void Describe(Registry& types)
{
    // Each of these names has two overloads, so a bare address would be ambiguous; the parameter
    // list picks one.
    constexpr auto Untyped = Overload<const std::string&>;
    constexpr auto Typed = Overload<const TypeInfo&, const std::string&>;

    // LoadWithFallback, Find and BelongsToMainApp are not registered here, so they can be reached
    // from C++ only.
    types.Statics("ResourcesManager")
        .Constant("CONTAINER_RESOURCES_DIRECTORY", CONTAINER_RESOURCES_DIRECTORY)
        .StaticField("RESOURCES_LOCAL_DIRECTORY", &Statics::RESOURCES_LOCAL_DIRECTORY)
        .StaticField("LoadPattern", &Statics::LoadPattern)
        .StaticField("GAME_FOLDER", &Statics::GAME_FOLDER)
        .StaticField("SUBGAME_RESOURCES_DIRECTORY", &Statics::SUBGAME_RESOURCES_DIRECTORY)
        .StaticField("MAINGAME_RESOURCES_DIRECTORY", &Statics::MAINGAME_RESOURCES_DIRECTORY)
        .Static("SetGameFolderName", &SetGameFolderName)
        .Static("Load", [](std::string_view asset, bool isMainApp) { return Load(asset, isMainApp); })
        .Defaults(false)
        .Static("Load", [](const TypeInfo& type, std::string_view asset,
                           bool isMainApp) { return Load(type, asset, isMainApp); })
        .Defaults(false)
        .Static("LoadByRelativePath", Untyped(&LoadByRelativePath))
        .Static("LoadByRelativePath", Typed(&LoadByRelativePath))
        .Static("LoadMainAppResource", Untyped(&LoadMainAppResource))
        .Static("LoadMainAppResource", Typed(&LoadMainAppResource))
        .Static("LoadContainerResource", Untyped(&LoadContainerResource))
        .Static("LoadContainerResource", Typed(&LoadContainerResource))
        .Static("LoadResources", [](std::string_view asset) { return LoadResources(asset); })
        .Static("LoadResources",
                [](const TypeInfo& type, std::string_view asset) { return LoadResources(type, asset); })
        .Static("LoadTextFile", &LoadTextFile)
        .Static("LoadByteFile", &LoadByteFile);
}
} // namespace ResourcesManager
