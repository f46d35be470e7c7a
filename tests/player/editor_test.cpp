#include "debug/daddy.h"
#include "debug/daddy_command_attribute.h"
#include "packs/loading/scene_resources_manager.h"
#include "platform/base/files.h"
#include "platform/lua/script_watch.h"
#include "platform/render/image_files.h"
#include "platform/scene/engine.h"
#include "platform/scene/world.h"
#include "player/editor_commands.h"
#include "player/editor_console.h"
#include "player/editor_packing.h"
#include "shell/catalogue/summary_model.h"
#include "shell/launch/game_manager.h"
#include "support/app_test.h"
#include "support/pixels.h"
#include "support/sounds.h"

#include <fmt/core.h>

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::HasSubstr, testing::StartsWith;

namespace
{
class Editing : public AppTest
{
protected:
    void DescribeTestTypes(Registry& types) override { EditorCommands::Describe(types); }

    /// Packs a game whose script requires a module that is not there, and boots with the editor's console.
    void BootABrokenGame(std::optional<EditorConsole>& console, bool catalogueLoaded)
    {
        AddGame("farm");
        AddContent("Assets/Game/farm/LuaScripts/GameMain.lua.txt", "GameMain = {}\nrequire('Barnn')");
        PackForEditing();
        Boot();
        console.emplace();
        State<SummaryModel::Statics>().isLoadFinish = catalogueLoaded;
        Step();
    }

    /// The farm's script sets the global `answer`, and its scene "Barn" holds one object, named `animal`.
    void WriteFarm(std::string_view answer, std::string_view animal)
    {
        AddContent("Assets/Game/farm/LuaScripts/GameMain.lua.txt",
                   fmt::format("GameMain = {{Start = function() answer = '{}' end, OnLevelWasLoaded = print, "
                               "OnApplicationQuit = print}}",
                               answer));
        AddContent("Assets/Game/farm/Barn.scene", fmt::format(R"({{"objects": [{{"name": "{}"}}]}})", animal));
    }

    /// Answers the console, which shows the game's error.
    Ref<Daddy> StartTheBrokenGame()
    {
        StartGame("farm");
        EXPECT_THAT(TakeErrors(), Contains(HasSubstr("GameMain.lua.txt:2:")));
        const Ref<Daddy> daddy = Daddy::Instance();
        EXPECT_TRUE(daddy->isOpen && daddy->isLogWindowOpen);
        EXPECT_THAT(daddy->PrintEntries(), HasSubstr("GameMain.lua.txt:2:"));
        return daddy;
    }
};

TEST_F(Editing, ShowsAnEditedScriptAndSceneAtTheNextStartAndKeepsTheDataFolder)
{
    // Not shipped, and never raised in version: running in the editor needs neither.
    AddGame("farm").shipped = false;
    const auto edit = [&](std::string_view answer, std::string_view animal) {
        WriteFarm(answer, animal);
        PackForEditing();
        Boot();
        StartGame("farm");
        SceneResourcesManager::LoadSceneAsync("Barn", {}, LoadSceneMode::Single);
        Step(3);
    };

    edit("first", "Cow");
    RunInGame("assert(answer == 'first')");
    EXPECT_TRUE(SceneObject::Find("Cow"));
    engine->Store().SetInt("coins", 5);

    edit("second", "Horse");
    RunInGame("assert(answer == 'second')");
    EXPECT_TRUE(SceneObject::Find("Horse"));
    EXPECT_FALSE(SceneObject::Find("Cow"));
    EXPECT_EQ(engine->Store().GetInt("coins", 0), 5);
}

TEST_F(Editing, StartingAGameAgainInOneRunShowsEveryEditOfItsContent)
{
    AddGame("farm");
    const auto edit = [&](std::string_view answer, std::string_view animal, int width, float seconds,
                          std::string_view title) {
        WriteFarm(answer, animal);
        AddContent("Assets/Game/farm/Cow.png", EncodePng(SolidImage(Red, width, 2)));
        AddContent("Assets/Game/farm/Moo.wav", ToneFile(seconds));
        AddContent(
            "summary.json",
            fmt::format(R"({{"gamelist": ["farm"], "mainapp": {{}}, "gameconfig": {{"farm": {{"showName": "{}"}}}}}})",
                        title));
    };
    const auto expect = [&](std::string_view answer, std::string_view animal, int width, float seconds,
                            std::string_view title) {
        StartGame("farm");
        RunInGame(fmt::format(R"(
            assert(answer == '{}', answer)
            local width = ResourcesManager.Load("Assets/Game/farm/Cow.png").width
            assert(width == {}, width)
            local length = ResourcesManager.Load("Assets/Game/farm/Moo.wav").length
            assert(math.abs(length - {}) < 0.01, length)
            assert(GameManager.Instance:GetAppResInfo("farm").showName == "{}"))",
                              answer, width, seconds, title));
        SceneResourcesManager::LoadSceneAsync("Barn", {}, LoadSceneMode::Single);
        Step(3);
        EXPECT_TRUE(SceneObject::Find(animal)) << animal;
    };

    edit("first", "Cow", 4, 0.25f, "Farm");
    PackForEditing();
    Boot();
    EditorPacking packing(content, options.appFolder);
    expect("first", "Cow", 4, 0.25f, "Farm");

    // The author edits while the game plays, goes back to the menu and starts it again.
    edit("second", "Horse", 8, 0.5f, "Big farm");
    GameManager::Instance()->QuitGame();
    Step(3);
    expect("second", "Horse", 8, 0.5f, "Big farm");
    EXPECT_FALSE(SceneObject::Find("Cow"));
}

TEST_F(Editing, APackingCutShortInstallsNoneOfItAndARefusedCatalogueIsNamed)
{
    // Two packs, so that the first is written before the second fails, as if the player had been killed between them.
    GameRecipe& farm = AddGame("farm");
    farm.packs = {};
    farm.packs["farm/a_ab"] = {.assets = {"Assets/Game/farm/LuaScripts"}, .native = true};
    farm.packs["farm/b_ab"] = {.assets = {"Assets/Game/farm/Barn.scene"}, .native = true};
    WriteFarm("first", "Cow");
    AddContent("summary.json", R"({"gamelist": ["farm"], "mainapp": {}, "gameconfig": {"farm": {}}})");
    PackForEditing();
    Boot();
    EditorPacking packing(content, options.appFolder);

    WriteFarm("second", "Horse");
    const std::string second = Shipped("farm", "farm/b_ab");
    RemoveFile(second);
    CreateFolder(second + "/in the way");
    StartGame("farm");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("farm starts as it was last packed")));
    RunInGame("assert(answer == nil, 'the script of a packing that did not end: ' .. tostring(answer))");

    RemoveFolder(second);
    GameManager::Instance()->QuitGame();
    Step(3);
    StartGame("farm");
    RunInGame("assert(answer == 'second', answer)");
    SceneResourcesManager::LoadSceneAsync("Barn", {}, LoadSceneMode::Single);
    Step(3);
    EXPECT_TRUE(SceneObject::Find("Horse"));

    // A catalogue that the runtime refuses keeps the menu's, and the game is packed again all the same.
    WriteFarm("third", "Goat");
    AddContent("summary.json", R"({"gamelist": [], "mainapp": {}, "gameconfig": {}})");
    GameManager::Instance()->QuitGame();
    Step(3);
    StartGame("farm");
    EXPECT_THAT(TakeErrors(), ElementsAre(AllOf(StartsWith(content + "/summary.json: "), HasSubstr("a game list"))));
    RunInGame("assert(answer == 'third', answer)");
    EXPECT_EQ(GameManager::Instance()->SummaryInfo->gamelist.size(), 1u);
}

TEST_F(Editing, InstallsEveryPackOfAGameThatTheReleasedAppInstalledOnlyInPart)
{
    // The released app leaves the barn for later; the same content in the editor brings all of the game.
    GameRecipe& farm = AddGame("farm");
    farm.packs["farm/game_ab"].assets = {"Assets/Game/farm/LuaScripts"};
    farm.packs["farm/barn_ab"] = {.assets = {"Assets/Game/farm/Barn.scene"}};
    AddContent("Assets/Game/farm/Barn.scene", R"({"objects": [{"name": "Cow"}]})");
    PackApp();
    Boot();
    StartGame("farm");
    ASSERT_FALSE(FileExists(Installed("farm", "farm/barn_ab")));

    PackForEditing();
    Boot();
    StartGame("farm");
    SceneResourcesManager::LoadSceneAsync("Barn", {}, LoadSceneMode::Single);
    Step(3);
    EXPECT_TRUE(SceneObject::Find("Cow"));
}

TEST_F(Editing, OpensTheConsoleOnTheLogAtAnErrorOfTheGameAndLeavesTheGameFromThere)
{
    std::optional<EditorConsole> console;
    BootABrokenGame(console, true);
    const Ref<Daddy> daddy = StartTheBrokenGame();

    // As the author does: "Hide" shows the commands, one of which leads back and another closes the console. The next
    // try of the game shows its error again, not the commands.
    for (const std::string_view caption : {"Back to the menu", "Hide This"})
    {
        SCOPED_TRACE(caption);
        daddy->OpenOrCloseWindow(false);
        bool found = false;
        for (const DaddyCommandAttribute& command : DaddyCommandAttribute::Discover())
            if (command.msg == caption)
                found = (command.CommandInvoker(), true);
        EXPECT_TRUE(found);
        EXPECT_FALSE(daddy->isOpen);
        EXPECT_EQ(StartTheBrokenGame(), daddy);
    }
    Shutdown();
    TakeErrors(); // The broken game cannot answer the quit either.
}

TEST_F(Editing, StopsAScriptThatRunsOnAtItsLineAndGoesBackToTheMenu)
{
    AddGame("farm", "function GameMain.Start()\n    while true do pcall(function() while true do end end) end\nend");
    PackForEditing();
    Boot();
    std::optional<EditorConsole> console;
    console.emplace();
    State<ScriptWatch>().longestCall = 0.05f;
    RunInMainApp("LoadingSceneBase = {GotoScene = function(self, scene) menu = scene end}");
    StartGame("farm");

    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("Assets/Game/farm/LuaScripts/GameMain.lua.txt:8: the script was "
                                                 "stopped after running for 0.05 seconds")));
    const Ref<Daddy> daddy = Daddy::Instance();
    EXPECT_TRUE(daddy->isOpen && daddy->isLogWindowOpen);
    RunInMainApp("assert(menu == 'MainApp_MainScene')");
}

TEST_F(Editing, ShowsTheErrorsOfAGameThatStartsBeforeTheCatalogueHasLoaded)
{
    // As with a slow collection service: the game, started from the command line, runs first.
    std::optional<EditorConsole> console;
    BootABrokenGame(console, false);
    const Ref<Daddy> daddy = StartTheBrokenGame();

    // The catalogue that comes later leaves the console as the author has it.
    daddy->OpenOrCloseWindow(false);
    State<SummaryModel::Statics>().isLoadFinish = true;
    Step();
    EXPECT_FALSE(daddy->isLogWindowOpen);
    Shutdown();
    TakeErrors();
}
} // namespace
