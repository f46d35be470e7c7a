/*
 * Starts loading a scene by its name, first from the asset packs and then from the scenes built
 * into the program, as far as the load pattern in `Statics` allows each. The scene's name decides
 * which of the two pack managers is asked. A load that has started is given to a coroutine that
 * later runs the caller's callback, while the handle goes back to the caller at once.
 */
#include "packs/loading/scene_resources_manager.h"

#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/loading/coroutine_executor.h"
#include "platform/reflect/registry.h"

namespace SceneResourcesManager
{
namespace
{
Ref<SceneLoad> LoadFromPacks(const std::string& scene_name, LoadSceneMode mode)
{
    // The text may stand anywhere in the name: "MainApp_Lobby" and "Old_MainApp_Lobby" both go to
    // the main app's packs.
    return Contains(scene_name, MAIN_APP_SCENE_PREFIX)
               ? AssetBundleManager::Instance()->LoadSceneAsync(scene_name, mode)
               : AssetBundleSubGameManager::Instance()->LoadSceneAsync(scene_name, mode);
}

Ref<SceneLoad> LoadBuiltIn(const std::string& scene_name, LoadSceneMode mode)
{
    if (CanLoadScene(scene_name))
        return ::LoadSceneAsync(scene_name, mode);

    Log::Error("Editor Mode.Loading Scene Fail:" + scene_name + ".Please Add the scene in building setting");
    return nullptr;
}
} // namespace

Ref<SceneLoad> LoadSceneAsync(const std::string& scene_name, const SceneLoaded& callback, LoadSceneMode mode)
{
    const emLoadPattern pattern = State<Statics>().LoadPattern->SceneLoadPattern();
    Ref<SceneLoad> load = UsesPacks(pattern) ? LoadFromPacks(scene_name, mode) : nullptr;
    // Reached with no load when the pattern leaves packs out or when the pack manager gave null,
    // so a pattern that uses both falls back to the built-in scene.
    if (!load && UsesBuiltIns(pattern))
        load = LoadBuiltIn(scene_name, mode);

    // The lambda copies the callback and the name because it runs after this function has
    // returned. Without a load the callback is not run.
    if (load)
        CoroutineExecutor::Create(load, [callback, scene_name] { callback(scene_name); });
    return load;
}

void Describe(Registry& types)
{
    types.Statics("SceneResourcesManager")
        .Constant("MAIN_APP_SCENE_PREFIX", MAIN_APP_SCENE_PREFIX)
        .StaticField("LoadPattern", &Statics::LoadPattern)
        .Static("LoadSceneAsync",
                [](const std::string& scene_name, const SceneLoaded& callback, LoadSceneMode mode, Ref<SceneLoad>& ao) {
                    // This form hands the load out through `ao` and returns whether there is one.
                    ao = LoadSceneAsync(scene_name, callback, mode);
                    return static_cast<bool>(ao);
                })
        .Static("LoadSceneAsync",
                [](const std::string& scene_name, LoadSceneMode mode) { return LoadSceneAsync(scene_name, {}, mode); })
        .Static("GenerateSceneObject", [](std::string_view) {}); // A scene file brings all its objects with it.
}
} // namespace SceneResourcesManager
