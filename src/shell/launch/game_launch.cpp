#include "shell/launch/game_launch.h"

#include "core/settings.h"
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/resources_manager.h"
#include "packs/loading/scene_resources_manager.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"
#include "platform/scene/instantiate.h"
#include "shell/launch/debug_console_server.h"
#include "shell/scripting/lunet_manager_main.h"

namespace
{
constexpr int DebugConsolePort = 55055;
constexpr int CannotStart = 1;
constexpr char LaunchTemplate[] = "Prefabs/GameLaunch.prefab";

std::string DoString(const std::string& text)
{
    try
    {
        LunetManagerMain::Instance()->SafeDoString(text, true);
        return GameLaunch::Done;
    }
    catch (const std::exception& failure)
    {
        return fmt::format("{}\n{}", failure.what(), StackTraceOf(failure));
    }
}

void StartDebugConsole()
{
    const Ref<DebugConsoleServer> console = DebugConsoleServer::Instance();
    console->Start(DebugConsolePort, true);
    console->RegisterAction(&DoString, GameLaunch::DoStringAction);
}

template <class Pattern>
void UseLoadPattern()
{
    State<SceneResourcesManager::Statics>().LoadPattern = New<Pattern>();
    State<ResourcesManager::Statics>().LoadPattern = New<Pattern>();
}

void PrepareLoading()
{
    const Ref<SettingAsset> settings = SettingReader::ScriptableObject();
    settings->IsNeedHotFix = true;
    if (settings->isLoadFromAssetBundle || !Engine::Current().Options().isEditor)
        UseLoadPattern<AssetBundleLoadPattern>();
    else
        UseLoadPattern<DefaultLoadPattern>();
}

Routine MainAppLaunch()
{
    while (!AssetBundleManager::Instance()->WaitForLaunch())
        co_await NextFrame();
}

Ref<EngineObject> LaunchTemplateOfPacks()
{
    return ResourcesManager::LoadMainAppResource(TypeOf<SceneObject>(), LaunchTemplate);
}
} // namespace

void GameLaunch::Describe(Registry& types)
{
    types.Class<GameLaunch, Component>("GameLaunch");
}

Routine GameLaunch::Launch()
{
    try
    {
        StartDebugConsole();
        PrepareLoading();
        co_await MainAppLaunch();
        Ref<EngineObject> original = LaunchTemplateOfPacks();

        // A damaged file must not keep every later start from working while the app holds a good copy.
        if (!original && AssetBundleManager::Instance()->Repair())
        {
            Log::Warning("The installed main app cannot start, so it is installed again from the app's own copy.");
            co_await MainAppLaunch();
            original = LaunchTemplateOfPacks();
        }
        if (!original)
            throw NullReferenceError(fmt::format("the app cannot start: its packs have no usable {}", LaunchTemplate));
        Instantiate(original);
    }
    catch (const std::exception&)
    {
        // Nothing else would ever happen, and nobody could tell.
        Engine::Current().Quit(CannotStart);
        throw;
    }
}
