#include "support/app_test.h"

#include "packer/packer.h"
#include "platform/assets/scene_loading.h"
#include "platform/base/files.h"
#include "platform/reflect/json_records.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"

namespace
{
constexpr char GameMain[] = R"(
    calls = {}
    GameMain = {}
    function GameMain.Start() table.insert(calls, "Start") end
    function GameMain.OnLevelWasLoaded(scene) table.insert(calls, scene) end
    function GameMain.OnApplicationQuit() end
)";

void RunIn(const LuaHost& host, std::string_view chunk)
{
    try
    {
        host.GetLuaEnv()->DoString(chunk);
    }
    catch (const Error& failure)
    {
        ADD_FAILURE() << failure.what() << "\n" << failure.StackTrace();
    }
}
} // namespace

AppTest::AppTest()
{
    AddContent("Assets/Resources/Launch.scene", R"({"objects": [{"components": [{"type": "GameLaunch"}]}]})");
    AddContent("Assets/Resources/SettingAsset.asset", R"({"type": "TOLVO.SettingAsset"})");
    AddContent("Assets/MainApp/Prefabs/GameLaunch.prefab", R"({"components": [{"type": "LunetManagerMain"}]})");
    AddContent("Assets/MainApp/LuaScripts/GameMain.lua.txt", GameMain);
    AddContent(std::string(FrameworkScripts) + "CommonMain.lua.txt", "");

    games["mainapp"].shipped = true;
    games["mainapp"].packs[MainPack] = {.assets = {"Assets/MainApp", "Assets/TQLibraryVessaContainerCore"},
                                        .native = true};
}

void AppTest::AddContent(const std::string& path, std::string_view bytes)
{
    WriteFile(content + "/" + path, bytes);
}

GameRecipe& AppTest::AddGame(const std::string& name, std::string_view script)
{
    AddContent("Assets/Game/" + name + "/LuaScripts/GameMain.lua.txt", GameMain + std::string(script));
    GameRecipe& game = games[name];
    game.shipped = true;
    game.packs[name + "/game_ab"] = {.assets = {"Assets/Game/" + name}, .native = true};
    return game;
}

void AppTest::UseSampleContent()
{
    RemoveFolder(content);
    for (const std::string& file : ListFilesRecursively(ContentFolder()))
        CopyFile(ContentFolder() + "/" + file, content + "/" + file);
    games = FromJson<Recipes>(Json::Parse(ReadFile(content + "/packs.json")));
}

void AppTest::PackApp()
{
    AddContent("packs.json", ToJson(games).ToString());
    PackContent(content, folder.Path());
    packed = true;
}

void AppTest::PackForEditing()
{
    AddContent("packs.json", ToJson(games).ToString());
    PackForEditor(content, options.appFolder);
    options.isEditor = true;
    packed = true;
}

void AppTest::Boot()
{
    if (!packed)
        PackApp();
    Restart();
    LoadScene("Launch");
    StepUntil([&] { return LunetManagerMain::Existing() || engine->ExitStatus(); });
    ASSERT_TRUE(LunetManagerMain::Existing()) << "the app did not start";
}

void AppTest::StartGame(const std::string& name)
{
    bool started = false;
    const Subscription onStart = GameManager::Instance()->onStartGameCallback.Subscribe([&] { started = true; });
    GameManager::Instance()->StartGame(name);
    ASSERT_TRUE(StepUntil([&] { return started; })) << name << " did not start";
}

void AppTest::RunInMainApp(std::string_view chunk)
{
    RunIn(*LunetManagerMain::Instance(), chunk);
}

void AppTest::RunInGame(std::string_view chunk)
{
    RunIn(*LunetManager::Instance(), chunk);
}

std::string AppTest::Installed(const std::string& game, const std::string& file) const
{
    return options.dataFolder + "/AssetBundle/" + game + "/" + file;
}

std::string AppTest::Shipped(const std::string& game, const std::string& file) const
{
    return options.appFolder + "/shipped/AssetBundle/" + game + "/" + file;
}
