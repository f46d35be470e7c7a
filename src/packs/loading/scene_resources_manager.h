#pragma once

#include "packs/loading/load_pattern.h"
#include "platform/assets/scene_loading.h"

/// The one door through which scenes are loaded, by their name.
namespace SceneResourcesManager
{
/// A scene whose name holds this is the main app's; any other is the current sub-game's.
inline constexpr char MAIN_APP_SCENE_PREFIX[] = "MainApp_";

/// `State<SceneResourcesManager::Statics>()`.
struct Statics
{
    Ref<ILoadPattern> LoadPattern = New<DefaultLoadPattern>();
};

using SceneLoaded = Callback<void(std::string scene_name)>;

/// Null when no load has started. `callback` is called once the scene is open.
Ref<SceneLoad> LoadSceneAsync(const std::string& scene_name, const SceneLoaded& callback, LoadSceneMode mode);

void Describe(Registry& types);
} // namespace SceneResourcesManager
