#pragma once

#include "packs/loading/load_pattern.h"
#include "platform/assets/asset.h"
#include "platform/base/state.h"
#include "platform/reflect/type_info.h"

/// The one door through which assets are loaded, by their project path: "Assets/MainApp/Prefabs/Menu.prefab".
/// An asset that is not found gives null.
namespace ResourcesManager
{
inline constexpr char CONTAINER_RESOURCES_DIRECTORY[] = "Assets/TQLibraryVessaContainerCore/";

/// `State<ResourcesManager::Statics>()`. Every directory ends in "/".
struct Statics
{
    std::string RESOURCES_LOCAL_DIRECTORY = "Assets/Resources/";
    Ref<ILoadPattern> LoadPattern = New<DefaultLoadPattern>();
    std::string GAME_FOLDER; ///< The current sub-game.
    std::string SUBGAME_RESOURCES_DIRECTORY = "Assets/Game//";
    std::string MAINGAME_RESOURCES_DIRECTORY = "Assets/MainApp/";
};

/// Makes `gameName` the current sub-game, whose folder the sub-game's paths lie in; `GameManager.StartGame` does it.
void SetGameFolderName(const std::string& gameName);

/// Whether `Load` asks the main app's packs: when `isMainApp` is set or the path lies in the main app's folder.
bool BelongsToMainApp(std::string_view asset, bool isMainApp);

/// By the whole project path, from one pack manager: the main app's when `isMainApp` is set or the path lies in its
/// folder, else the sub-game's.
Ref<EngineObject> Load(const TypeInfo& type, std::string_view asset, bool isMainApp);

/// The same, but what the main app's packs lack is also looked for in the sub-game's.
Ref<EngineObject> LoadWithFallback(const TypeInfo& type, std::string_view asset, bool isMainApp);

template <class T = EngineObject>
Ref<T> Load(std::string_view asset, bool isMainApp = false)
{
    return LoadWithFallback(TypeOf<T>(), asset, isMainApp).template As<T>();
}

/// `Load` for a search over several places: a pack manager whose packs do not hold the asset is not asked, so that
/// a place without it warns of nothing.
Ref<EngineObject> Find(const TypeInfo& type, std::string_view asset, bool isMainApp);

template <class T = EngineObject>
Ref<T> Find(std::string_view asset, bool isMainApp = false)
{
    return Find(TypeOf<T>(), asset, isMainApp).template As<T>();
}

/// By a path below the current sub-game's folder: "Pictures/Leaf.png" is "Assets/Game/<game>/Pictures/Leaf.png".
Ref<EngineObject> LoadByRelativePath(const std::string& assetName);
Ref<EngineObject> LoadByRelativePath(const TypeInfo& systemType, const std::string& assetName);
/// By a path below the main app's folder, "Assets/MainApp/", from the main app's packs.
Ref<EngineObject> LoadMainAppResource(const std::string& assetName);
Ref<EngineObject> LoadMainAppResource(const TypeInfo& systemType, const std::string& assetName);
/// By a path below the folder of the code that the main app and the games share, "Assets/TQLibraryVessaContainerCore/".
Ref<EngineObject> LoadContainerResource(const std::string& assetName);
Ref<EngineObject> LoadContainerResource(const TypeInfo& systemType, const std::string& assetName);

/// From the built-in resources only, whatever the load pattern.
Ref<EngineObject> LoadResources(const TypeInfo& type, std::string_view asset);

template <class T = EngineObject>
Ref<T> LoadResources(std::string_view asset)
{
    return LoadResources(TypeOf<T>(), asset).template As<T>();
}

/// A file on disk. Nothing when it is missing, or cannot be read, which is logged.
std::optional<std::string> LoadByteFile(const std::string& file_name);
std::optional<std::string> LoadTextFile(const std::string& file_name);

void Describe(Registry& types);
} // namespace ResourcesManager
