/*
 * Fits the Lua host to the current sub-game, whose folder name decides where its scripts lie. That
 * script folder is kept in shared state, which scripts can change and which the loader reads at
 * each search. `Init` fills in a missing game name before the base class starts the scripts, and
 * `RestartGame` sets the folder again after the launch, before the new environment loads anything.
 */
#include "shell/scripting/lunet_manager.h"

#include "core/settings.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/loading/resources_manager.h"
#include "platform/reflect/registry.h"

namespace
{
const std::string& GameFolder()
{
    return State<ResourcesManager::Statics>().GAME_FOLDER;
}

std::string ScriptFolderOf(std::string_view game)
{
    // A game "Chess" gets "Assets/Game/Chess/LuaScripts/", so its module "a.b" may lie at
    // "Assets/Game/Chess/LuaScripts/a/b.lua.txt".
    return fmt::format("Assets/Game/{}/LuaScripts/", game);
}

std::string ScriptFolderOfCurrentGame()
{
    return ScriptFolderOf(GameFolder());
}

struct Folders
{
    std::string frameworkPathFolder = LuaHost::FrameworkFolder;
    // Worked out once, when the state is made. It does not follow a later change of the game
    // folder, so whoever changes that must set this again.
    std::string gamePathFolder = ScriptFolderOfCurrentGame();
};
} // namespace

void LunetManager::Describe(Registry& types)
{
    DescribeSingleton(types.Class<LunetManager, LuaHost>("LunetManager"))
        .StaticField("frameworkPathFolder", &Folders::frameworkPathFolder)
        .StaticField("gamePathFolder", &Folders::gamePathFolder)
        .StaticProperty("HasGameStart", [] { return Existing() && Existing()->HasGameStart(); })
        .Static("CustomLoader", &CustomLoader)
        .InOut()
        .Method("RestartGame", &LunetManager::RestartGame)
        .Method("SafeDoString", &LunetManager::SafeDoString);
}

std::optional<std::string> LunetManager::CustomLoader(std::string& path)
{
    std::vector<std::string> tried;
    return FindScript(path, tried);
}

std::optional<std::string> LunetManager::FindScript(std::string& path, std::vector<std::string>& tried)
{
    const Folders& folders = State<Folders>();
    const std::string asked = ModuleFile(path); // Both lines name the module's path, wherever it was found.
    // Overwrites `path`, which is why the name for the log was taken beforehand.
    std::optional<std::string> bytes =
        FindModule(path, folders.frameworkPathFolder, folders.gamePathFolder, false, tried);
    if (bytes)
        Log::Message("Load lua script : " + asked);
    else
        Log::Error("Load lua script error:" + asked);
    return bytes;
}

std::vector<LuaHost::ModulePath> LunetManager::ModulePathsIn(std::string_view game, std::string_view module)
{
    return ModulePaths(module, FrameworkFolder, ScriptFolderOf(game), false);
}

void LunetManager::Init()
{
    if (GameFolder().empty())
    {
        ResourcesManager::SetGameFolderName(SettingReader::ScriptableObject()->GameName);
        State<Folders>().gamePathFolder = ScriptFolderOfCurrentGame();
    }
    LuaHost::Init();
}

Routine LunetManager::RestartGame()
{
    Dispose();
    // Asks once per frame. The host has no environment meanwhile, so frames and scene loads reach
    // no script.
    while (!AssetBundleSubGameManager::Instance()->WaitForLaunch())
        co_await NextFrame();

    State<Folders>().gamePathFolder = ScriptFolderOfCurrentGame();
    Restart();
    co_await NextFrame();
}
