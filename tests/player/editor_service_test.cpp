/*
 * Checks that the editor's console stays closed when the catalogue's service fails and opens when
 * a script fails. A test server answers the request with status 500, and its URL goes into the
 * settings asset before the content is packed, so that the booted app asks it. Both failures are
 * logged as errors, so the test takes the first before it causes the second.
 */
#include "debug/daddy.h"
#include "player/editor_commands.h"
#include "player/editor_console.h"
#include "shell/catalogue/summary_model.h"
#include "shell/launch/game_manager.h"
#include "shell/scripting/lunet_manager.h"
#include "support/app_test.h"
#include "support/test_server.h"

using testing::AllOf, testing::Contains, testing::HasSubstr;

namespace
{
class EditorService : public AppTest
{
protected:
    void DescribeTestTypes(Registry& types) override { EditorCommands::Describe(types); }
};

TEST_F(EditorService, AServiceThatDoesNotAnswerOpensNoConsoleWhereAScriptErrorDoes)
{
    TestServer server;
    server.Serve("/summary", "", Fault::Status500);
    AddContent("Assets/Resources/SettingAsset.asset",
               R"({"type": "TOLVO.SettingAsset", "ProductionServiceUrl": ")" + server.Url() + "\"}");
    AddGame("farm");
    AddContent("summary.json", R"({"gamelist": ["farm"], "mainapp": {}, "gameconfig": {"farm": {}}})");
    PackForEditing();
    Boot();
    std::optional<EditorConsole> console;
    console.emplace();

    // A game started from the command line puts the console in place before the catalogue has come.
    StartGame("farm");
    // The reference stays bound to the catalogue's own flag, so StepUntil sees it change while the
    // routine runs; the reset makes the wait begin anew.
    bool& loaded = State<SummaryModel::Statics>().isLoadFinish = false;
    GameManager::Instance()->StartRoutine(SummaryModel::Load("app"));
    ASSERT_TRUE(StepUntil([&] { return loaded; }));
    Step();
    EXPECT_THAT(TakeErrors(),
                AllOf(Contains(HasSubstr(" url:" + server.Url())), Contains(HasSubstr("从网络下载数据失败"))));
    const Ref<Daddy> daddy = Daddy::Instance();
    EXPECT_FALSE(daddy->isOpen);

    LunetManager::Instance()->SafeDoString("error('the author slipped')");
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("the author slipped")));
    EXPECT_TRUE(daddy->isOpen);
}
} // namespace
