#include "core/settings.h"
#include "packs/files/update_journal.h"
#include "packs/loading/resources_manager.h"
#include "packs/loading/scene_resources_manager.h"
#include "platform/assets/pack.h"
#include "platform/base/files.h"
#include "platform/scene/clock.h"
#include "shell/launch/debug_console_server.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager.h"
#include "support/app_test.h"
#include "support/pack_faults.h"
#include "support/test_release.h"

#include <filesystem>

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::IsSupersetOf, testing::Not,
    testing::SizeIs, testing::StartsWith;

namespace
{
class Launch : public AppTest
{
protected:
    /// Boots an app that ships the game Zoo and not the game Far, which is installed as a download leaves it.
    void InstallZooAndFar()
    {
        AddGame("Zoo", "opened = true");
        AddGame("Far", "opened = true").shipped = false;
        PackApp();
        Boot();
        const std::string release = ServerFolder() + "/game/Far/1/AssetBundle";
        for (const std::string& file : ListFilesRecursively(release))
            CopyFile(release + "/" + file, Installed("Far", file));
    }

    /// The local state of Far, which says that it is installed.
    Ref<GameStateInfo> FarIsInstalled()
    {
        const Ref<GameManager> manager = GameManager::Instance();
        manager->localGameStateInfo = New<LocalGameStateInfo>();
        const Ref<GameStateInfo> far = manager->localGameStateInfo->mLocalGameStateInfo["Far"] = New<GameStateInfo>();
        far->gameState = static_cast<int>(GameState::Latest);
        return far;
    }
};

TEST_F(Launch, GoesFromTheFirstRunThroughTwoGamesOfTheSample)
{
    UseSampleContent();
    AddGame("Zoo");
    AddContent("Assets/Game/dressup/LuaScripts/LeftOver.lua.txt", "return Class({ Init = print, Delete = print })");
    Boot();
    const auto copied = std::filesystem::last_write_time(Installed("mainapp", "mainapp/menu_ab"));
    Boot();
    EXPECT_EQ(std::filesystem::last_write_time(Installed("mainapp", "mainapp/menu_ab")), copied);

    const auto reach = [&](std::string_view scene) {
        ASSERT_TRUE(StepUntil([&] { return State<World>().ActiveScene().Name() == scene; }));
    };
    reach("MainApp_MainScene");
    RunInMainApp("ofMainApp = true");
    const std::size_t packsOfMainApp = Pack::AllOpen().size();

    StartGame("dressup");
    reach("dressup_Wardrobe");
    RunInGame(R"(assert(not ofMainApp)
                 ofDressup = true
                 local leftOver = SceneObject("Left over")
                 leftOver.transform:SetParent(GameManager.Instance.transform)
                 leftOver:AddComponent(UpdateHelper).OnUpdate:Add(function() print("tick") end)
                 leftOver:AddComponent(LuaBehaviour):SetScript("LuaScripts/LeftOver.lua.txt")
                 GameManager.Instance:QuitGame())");
    reach("MainApp_LoadingScene");
    reach("MainApp_MainScene");
    EXPECT_THAT(Pack::AllOpen(), SizeIs(packsOfMainApp));
    RunInMainApp("assert(not ofDressup)");

    StartGame("Zoo");
    RunInGame("assert(not ofDressup and not ofMainApp and calls[1] == 'Start')");
    const std::size_t lines = Logged().size();
    Step(2);
    Destroy(SceneObject::Find("Left over"));
    Step();
    EXPECT_THAT(Logged(), SizeIs(lines));
    TakeErrors(); // The catalogue says that it has no service to ask.
}

TEST_F(Launch, AGameStartsTwiceTheFirstTimeAndIsAnnouncedTwoFramesLater)
{
    AddGame("Farm", "function GameMain.Start() print('started'); startedAt = Time.frameCount end");
    Boot();
    StartGame("Farm");
    EXPECT_THAT(Logged(), Contains("started").Times(2));
    RunInGame("assert(Time.frameCount == startedAt + 2)");

    const Ref<SceneObject> root = SceneObject::Create("_TQLibrarySubGameVessa_");
    RunInGame("GameManager.Instance:QuitGame()");
    StartGame("Farm");
    EXPECT_FALSE(root);
    EXPECT_THAT(Logged(), Contains("started").Times(3));
}

TEST_F(Launch, AGameWithoutPacksIsStillAnnounced)
{
    Boot();
    StartGame("Unknown");
    Shutdown();
    EXPECT_THAT(TakeErrors(),
                IsSupersetOf({"AssetBundleSubGameManager Launch Fail!", "Load lua script error:GameMain.lua.txt"}));
}

TEST_F(Launch, SwitchesHotFixesOnAndAllowsBuiltInResourcesOnlyInTheEditor)
{
    for (const auto& [isEditor, packsOnly, expected] : {std::tuple(false, false, emLoadPattern::AssetBundle),
                                                        {true, true, emLoadPattern::AssetBundle},
                                                        {true, false, emLoadPattern::All}})
    {
        options.isEditor = isEditor;
        AddContent(
            "Assets/Resources/SettingAsset.asset",
            fmt::format(R"({{"type": "TOLVO.SettingAsset", "IsNeedHotFix": false, "isLoadFromAssetBundle": {}}})",
                        packsOnly));
        PackApp();
        Boot();
        EXPECT_TRUE(SettingReader::ScriptableObject()->IsNeedHotFix);
        EXPECT_EQ(State<ResourcesManager::Statics>().LoadPattern->ResourcesLoadPattern(), expected);
        EXPECT_EQ(State<SceneResourcesManager::Statics>().LoadPattern->SceneLoadPattern(), expected);
    }
}

TEST_F(Launch, TheDoStringActionAnswersDoneUnlessTheHostIsGone)
{
    Boot();
    const Ref<DebugConsoleServer> console = DebugConsoleServer::Instance();
    EXPECT_EQ(console->RunAction("dostring", "not lua"), "DONE");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("lunet exception : ")));

    EXPECT_EQ(console->RunAction("dostring", "LunetManagerMain.Instance:DestroySelf()"), "DONE");
    Step();
    EXPECT_THAT(console->RunAction("dostring", ""), HasSubstr("LunetManagerMain"));
}

TEST_F(Launch, InstallsTheShippedMainAppAgainWhenTheInstalledOneCannotStart)
{
    // In the manifest's compressed list, or in the launch template that the pack stores as it is.
    const auto flipABit = [](const std::string& file) {
        std::string bytes = ReadFile(file);
        const std::size_t byte = bytes.find(R"({"components")");
        bytes[byte == bytes.npos ? bytes.size() / 2 : byte + 3] ^= 4;
        WriteFile(file, bytes);
    };
    for (const char* file : {"AssetBundle", MainPack})
    {
        SCOPED_TRACE(file);
        Boot();
        flipABit(Installed("mainapp", file));
        Boot();
        EXPECT_FALSE(engine->ExitStatus());
        EXPECT_EQ(ReadFile(Installed("mainapp", file)), ReadFile(Shipped("mainapp", file)));
        TakeErrors();
    }

    flipABit(Shipped("mainapp", MainPack));
    flipABit(Installed("mainapp", MainPack));
    Restart();
    LoadScene("Launch");
    EXPECT_TRUE(StepUntil([&] { return engine->ExitStatus().has_value(); }));
    EXPECT_EQ(engine->ExitStatus(), 1);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the app cannot start")));
}

TEST_F(Launch, AGameWhosePacksCannotBeOpenedIsInstalledAgainOrOfferedForDownload)
{
    InstallZooAndFar();
    const auto cutShort = [](const std::string& file) { WriteFile(file, ReadFile(file).substr(0, 100)); };

    StartGame("Zoo");
    const std::string pack = Installed("Zoo", "Zoo/game_ab");
    cutShort(pack);
    Boot();
    StartGame("Zoo");
    EXPECT_EQ(ReadFile(pack), ReadFile(Shipped("Zoo", "Zoo/game_ab")));
    RunInGame("assert(opened)");

    const Ref<GameStateInfo> far = FarIsInstalled();
    cutShort(Installed("Far", "Far/game_ab"));

    // An update that has not finished may leave the packs so: the game waits for its next run, which mends them.
    UpdateJournal("Far").AddPacks({"Far/game_ab"});
    GameManager::Instance()->StartGame("Far");
    EXPECT_TRUE(StepUntil([&] {
        return std::ranges::count(Logged(LogType::Warning), "Far cannot start until its update has finished.");
    }));
    EXPECT_EQ(far->GetGameState(), GameState::Latest);
    EXPECT_TRUE(FileExists(Installed("Far", "AssetBundle")));

    UpdateJournal("Far").Forget();
    StartGame("Far");
    EXPECT_EQ(far->GetGameState(), GameState::NotInstall);
    EXPECT_FALSE(FileExists(Installed("Far", "AssetBundle")));
    EXPECT_FALSE(FileExists(Installed("Far", "ResourcesManifest.cfg")));
    Shutdown(); // The game that did not open has no scripts to end.
    TakeErrors();
}

TEST_F(Launch, AnEntryFoundDamagedWhenReadIsInstalledAgainOrOfferedForDownload)
{
    InstallZooAndFar();
    StartGame("Zoo");

    // Each pack opens, and the entry shows its damage only when the scripts are read.
    FlipABitOfEntry(Installed("mainapp", MainPack), "Assets/MainApp/LuaScripts/GameMain.lua.txt");
    FlipABitOfEntry(Installed("Zoo", "Zoo/game_ab"), "Assets/Game/Zoo/LuaScripts/GameMain.lua.txt");
    Boot();
    RunInMainApp("assert(calls[1] == 'Start')");
    EXPECT_EQ(ReadFile(Installed("mainapp", MainPack)), ReadFile(Shipped("mainapp", MainPack)));
    StartGame("Zoo");
    RunInGame("assert(opened)");
    EXPECT_EQ(ReadFile(Installed("Zoo", "Zoo/game_ab")), ReadFile(Shipped("Zoo", "Zoo/game_ab")));

    const Ref<GameStateInfo> far = FarIsInstalled();
    FlipABitOfEntry(Installed("Far", "Far/game_ab"), "Assets/Game/Far/LuaScripts/GameMain.lua.txt");
    StartGame("Far");
    EXPECT_EQ(far->GetGameState(), GameState::NotInstall);
    EXPECT_FALSE(FileExists(Installed("Far", "AssetBundle")));
    Shutdown(); // The game that did not open has no scripts to end.

    // Each failed read is reported as the load's failure, also where the app's own copy then mended it.
    const std::vector<std::string> errors = TakeErrors();
    EXPECT_THAT(errors, Contains(HasSubstr("Far/game_ab is damaged, and the app holds no copy of it.")));
    for (const std::string pack : {"mainapp/mainapp/main_ab", "Zoo/Zoo/game_ab", "Far/Far/game_ab"})
        EXPECT_THAT(errors, Contains(AllOf(StartsWith("AssetBundleSubGameManager.LoadAsset is failed!\n"),
                                           HasSubstr(pack + ": Assets/"))))
            << pack;
}

TEST_F(Launch, AnUpdatedMainAppWithADamagedEntryIsInstalledAgainFromTheAppsCopyAtTheNextStart)
{
    Boot();
    const FileTree shipped = ReadTree(options.appFolder + "/shipped");
    games["mainapp"].version = 2;
    AddContent("Assets/MainApp/LuaScripts/Later.lua.txt", "");
    PackApp();
    WriteTree(options.appFolder + "/shipped", shipped);
    WriteTree(options.dataFolder + "/AssetBundle/mainapp", ReadTree(ServerFolder() + "/game/mainapp/2/AssetBundle"));

    // That start cannot go on, and ends rather than wait for ever.
    FlipABitOfEntry(Installed("mainapp", MainPack), "Assets/MainApp/LuaScripts/GameMain.lua.txt");
    Boot();
    EXPECT_FALSE(FileExists(Installed("mainapp", "ResourcesManifest.cfg")));
    ASSERT_TRUE(StepUntil([&] { return engine->ExitStatus().has_value(); }));
    EXPECT_EQ(engine->ExitStatus(), 1);
    EXPECT_THAT(TakeErrors(), IsSupersetOf({HasSubstr("main_ab is damaged, and the app holds no copy of it."),
                                            HasSubstr("The app stops, since its main app is damaged.")}));
    Boot();
    RunInMainApp("assert(calls[1] == 'Start')");
    EXPECT_EQ(ReadFile(Installed("mainapp", MainPack)), ReadFile(Shipped("mainapp", MainPack)));
}

TEST_F(Launch, AGameThatHoldsPartsOfTwoVersionsDoesNotStartAndSaysWhy)
{
    AddGame("Farm", "function GameMain.Start() print('started') end");
    Boot();
    StartGame("Farm");
    const auto starts = [&] { return std::ranges::count(Logged(), "started"); };
    const auto refusals = [&] {
        return std::ranges::count(Logged(LogType::Warning), "Farm cannot start until its update has finished.");
    };

    const std::function<void()> marks[] = {
        [] { UpdateJournal("Farm").MarkMixed(); },
        // As an earlier version of the app left an unfinished update.
        [] { Engine::Current().Store().SetString("UnfinishedUpdate_Farm", R"(["Farm/game_ab"])"); },
        // The process died after the pack had arrived, before the note of it.
        [&] {
            UpdateJournal("Farm").AddPacks({"Farm/game_ab"});
            WriteFile(Installed("Farm", "Farm/game_ab"), "of another version");
        },
    };
    for (const auto& mark : marks)
    {
        const auto startsBefore = starts(), refusalsBefore = refusals();
        mark();
        GameManager::Instance()->StartGame("Farm");
        EXPECT_TRUE(StepUntil([&] { return refusals() > refusalsBefore; }));
        Step(10);
        EXPECT_EQ(starts(), startsBefore);
        UpdateJournal("Farm").Forget();
    }

    const auto startsBefore = starts();
    StartGame("Farm");
    EXPECT_EQ(starts(), startsBefore + 1);
}

TEST_F(Launch, QuitsWithAReasonWhenThereIsNoLaunchTemplate)
{
    RemoveFolder(content + "/Assets/MainApp/Prefabs");
    PackApp();
    LoadScene("Launch");
    Step(10);
    EXPECT_EQ(engine->ExitStatus(), 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Prefabs/GameLaunch.prefab")));
}
} // namespace
