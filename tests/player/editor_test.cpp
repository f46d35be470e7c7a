#include "debug/daddy.h"
#include "debug/daddy_command_attribute.h"
#include "packs/loading/scene_resources_manager.h"
#include "platform/scene/engine.h"
#include "platform/scene/world.h"
#include "player/editor_commands.h"
#include "player/editor_console.h"
#include "shell/catalogue/summary_model.h"
#include "support/app_test.h"

#include <fmt/core.h>

using testing::Contains, testing::HasSubstr;

namespace
{
class Editing : public AppTest
{
protected:
    void DescribeTestTypes(Registry& types) override { EditorCommands::Describe(types); }
};

TEST_F(Editing, ShowsAnEditedScriptAndSceneAtTheNextStartAndKeepsTheDataFolder)
{
    // Not shipped, and never raised in version: running in the editor needs neither.
    AddGame("farm").shipped = false;
    const auto edit = [&](std::string_view answer, std::string_view animal) {
        AddContent("Assets/Game/farm/LuaScripts/GameMain.lua.txt",
                   fmt::format("GameMain = {{Start = function() answer = '{}' end, OnLevelWasLoaded = print, "
                               "OnApplicationQuit = print}}",
                               answer));
        AddContent("Assets/Game/farm/Barn.scene", fmt::format(R"({{"objects": [{{"name": "{}"}}]}})", animal));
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
} // namespace

TEST_F(Editing, OpensTheConsoleOnTheLogAtAnErrorOfTheGameAndLeavesTheGameFromThere)
{
    AddGame("farm");
    AddContent("Assets/Game/farm/LuaScripts/GameMain.lua.txt", "GameMain = {}\nrequire('Barnn')");
    PackForEditing();
    Boot();
    std::optional<EditorConsole> console;
    console.emplace();
    State<SummaryModel::Statics>().isLoadFinish = true;
    Step();

    StartGame("farm");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("GameMain.lua.txt:2:")));
    const Ref<Daddy> daddy = Daddy::Instance();
    EXPECT_TRUE(daddy->isOpen && daddy->isLogWindowOpen);
    EXPECT_THAT(daddy->PrintEntries(), HasSubstr("GameMain.lua.txt:2:"));

    bool back = false;
    for (const DaddyCommandAttribute& command : DaddyCommandAttribute::Discover())
        if (command.msg == "Back to the menu")
            back = (command.CommandInvoker(), true);
    EXPECT_TRUE(back);
    EXPECT_FALSE(daddy->isOpen);
    Shutdown();
    TakeErrors(); // The broken game cannot answer the quit either.
}
