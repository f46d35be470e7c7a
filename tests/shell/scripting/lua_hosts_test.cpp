#include "platform/assets/scene_loading.h"
#include "platform/scene/clock.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"
#include "support/app_test.h"

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsEmpty,
    testing::IsSupersetOf, testing::MatchesRegex, testing::StartsWith;

namespace
{
class LuaHosts : public AppTest
{
protected:
    void SetCommonMain(std::string_view text)
    {
        AddContent(FrameworkScripts + std::string("CommonMain.lua.txt"), text);
    }
};

TEST_F(LuaHosts, FindAModuleBareThenInTheFrameworkThenInTheirOwnFolder)
{
    const std::string framework = FrameworkScripts, game = "Assets/Game/Farm/LuaScripts/";
    AddGame("Farm").packs["Farm/game_ab"].assets.push_back("a");
    for (const std::string& module : {std::string("a/bare"), framework + "a/bare", framework + "shared",
                                      game + "shared", game + "own", std::string("Assets/MainApp/LuaScripts/own")})
        AddContent(module + ".lua.txt", "return " + LuaQuoted(module.substr(0, 8)));
    AddContent(game + "x/y/fails.lua.txt", "error('here')");
    Boot();
    StartGame("Farm");

    RunInMainApp("assert(require('shared') == 'Assets/T' and require('own') == 'Assets/M')"
                 "assert(not pcall(require, 'none'))");
    RunInGame(
        R"(assert(require("a.bare") == "a/bare" and require("shared") == "Assets/T" and require("own") == "Assets/G")
                 local _, message = pcall(require, "x.y.fails")
                 assert(message:find("Assets/Game/Farm/LuaScripts/x/y/fails.lua.txt:1: here", 1, true), message)
                 _, message = pcall(require, "none")
                 local places = "\n\tno file 'none.lua.txt'" ..
                     "\n\tno file 'Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/none.lua.txt'" ..
                     "\n\tno file 'Assets/Game/Farm/LuaScripts/none.lua.txt'"
                 assert(message:find(places, 1, true), message))");
    EXPECT_THAT(TakeErrors(), ElementsAre("Load lua script error:none.lua.txt"));
    EXPECT_THAT(Logged(), IsSupersetOf({"Load lua script : a/bare.lua.txt", "Load lua script : shared.lua.txt"}));
    // A module that is found warns of no place that lacks it; one that is nowhere, of each place, as loads do: each
    // pack manager that the main app's host, then the game's, asks for it.
    const std::string lacks = "ResourceManifest AssetTable does NOT contain this asset, can not load:";
    const std::string bare = lacks + "none.lua.txt",
                      inFramework = lacks + "assets/tqlibraryvessacontainercore/lunet/luascripts/none.lua.txt";
    EXPECT_THAT(Logged(LogType::Warning),
                ElementsAre(bare, bare, inFramework, inFramework, lacks + "assets/mainapp/luascripts/none.lua.txt",
                            lacks + "assets/mainapp/luascripts/none.lua.txt", bare, inFramework, inFramework,
                            lacks + "assets/game/farm/luascripts/none.lua.txt"));
}

TEST_F(LuaHosts, CallTheGlobalsThatCommonMainDefinedAndGoOnAfterTheirErrors)
{
    SetCommonMain(R"(function Update(delta, unscaled) seen = {delta, unscaled}; error("u") end
                     function LateUpdate() error("l") end
                     function FixedUpdate(step) fixed = step; error("f") end)");
    Boot();
    RunInMainApp("function Update() end");
    Time::SetScale(2);
    Step(2);
    TakeErrors();
    Step();

    EXPECT_THAT(TakeErrors(), AllOf(Contains(StartsWith("luaUpdate err : ")).Times(1),
                                    Contains(StartsWith("luaLateUpdate err : ")).Times(1),
                                    Contains(StartsWith("luaFixedUpdate err : "))));
    RunInMainApp("assert(seen[1] == 2 * seen[2] and math.abs(fixed - 0.02) < 1e-6)");

    LunetManagerMain::Instance()->Dispose();
    Step(2);
}

TEST_F(LuaHosts, CollectEverythingOnEveryHundredthFrame)
{
    Boot();
    RunInMainApp(R"(collectgarbage("stop")
                    setmetatable({}, {__gc = function() collectedAt = Time.frameCount end}))");
    Step(110);
    RunInMainApp("assert(collectedAt == 100)");
}

TEST_F(LuaHosts, PassSceneAndModuleNamesAsValues)
{
    const std::string name = "x\")hacked=1--')hacked=1--']=1 hacked=1--\n";
    AddContent("Assets/Resources/" + name + ".scene", R"({"objects": []})");
    AddContent("Assets/MainApp/LuaScripts/counted.lua.txt", "loads = (loads or 0) + 1");
    Boot();

    LoadScene(name);
    for (const std::string& module : {name, name + "\\", std::string("counted"), std::string("counted")})
        LunetManagerMain::Instance()->ReloadScript(module);
    RunInMainApp("assert(not hacked and loads == 2 and calls[#calls] == " + LuaQuoted(name) + ")");
}

TEST_F(LuaHosts, LogScriptErrorsInTheGameAlwaysAndInTheMainAppOnRequest)
{
    AddContent("Assets/MainApp/LuaScripts/GameMain.lua.txt", "error('quiet')");
    AddGame("Farm", "function GameMain.Start() error('loud') end");
    Boot();
    EXPECT_TRUE(LunetManagerMain::Instance()->HasGameStart());
    EXPECT_THAT(TakeErrors(), IsEmpty());

    LunetManagerMain::Instance()->SafeDoString("error('asked')", true);
    EXPECT_THAT(TakeErrors(), ElementsAre(MatchesRegex("lunet exception : .*asked\n .*")));

    StartGame("Farm");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("loud"), HasSubstr("loud")));
    RunInMainApp("assert(LunetManager.HasGameStart == true)");
}

TEST_F(LuaHosts, HearOfTheEndOfTheAppAndOfNothingAfterTheirDisposal)
{
    AddGame("Farm", "GameMain.OnLevelWasLoaded = error; GameMain.OnApplicationQuit = error");
    Boot();
    StartGame("Farm");
    RunInMainApp("function GameMain.OnApplicationQuit() print('bye') end");
    RunInGame("LunetManager.Instance:Dispose()");

    LoadScene("Launch");
    Shutdown();
    EXPECT_EQ(Logged().back(), "bye");
}

TEST_F(LuaHosts, TheGameHostMadeBeforeAnyGameRunsTheOneOfTheSettings)
{
    AddGame("GameTemplate");
    Boot();
    RunInMainApp("AssetBundleSubGameManager.Instance:Relaunch('GameTemplate')");
    Step(10);
    RunInGame("assert(calls[1] == 'Start' and ResourcesManager.GAME_FOLDER == 'GameTemplate')");
}

TEST_F(LuaHosts, SurviveScriptsThatRestartThemWithoutEnd)
{
    AddGame("Farm", "function GameMain.Start() LunetManager.Instance:Restart() end");
    Boot();
    StartGame("Farm");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("keep restarting")));
}

using CoroutineRunner = EngineTest;

TEST_F(CoroutineRunner, CallsBackAfterAFrameSomeSecondsOrARoutine)
{
    RunLua(R"(
        local runner = SceneObject():AddComponent(Coroutine_Runner)
        local function note(name) return function() print(name) end end
        runner:YieldAndCallback(AssetBundleSubGameManager.Instance:WaitForDisposeTemporary(false), note("routine"))
        runner:YieldAndCallback(WaitForSeconds(0.5), note("seconds"))
        runner:YieldAndCallback(nil, note("frame")))");
    EXPECT_THAT(Logged(), IsEmpty());
    StepSeconds(0.4f);
    EXPECT_THAT(Logged(), ElementsAre("frame"));
    StepSeconds(0.7f);
    EXPECT_THAT(Logged(), ElementsAre("frame", "seconds", "routine"));
}
} // namespace
