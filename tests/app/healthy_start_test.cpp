/*
 * Boots the sample app against a local server, goes through the menu and each game at hand, and
 * expects no warning in the log. The server's address is written into the summary and the settings
 * before anything is packed, since the packed app carries them along.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/scene/world.h"
#include "shell/launch/game_manager.h"
#include "support/app_test.h"
#include "support/test_server.h"

using testing::IsEmpty;

namespace
{
/// The sample as it ships, served on loopback: a start that nothing goes wrong in.
class HealthyStart : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        UseSampleContent();
        AddContent("summary.json",
                   ReplaceAll(ReadFile(content + "/summary.json"), "http://localhost:8000", server.Url()));
        // The entry goes in after the opening brace with a comma behind it, so it counts on
        // another entry following.
        const std::string settings = "Assets/Resources/SettingAsset.asset";
        AddContent(settings, ReplaceAll(ReadFile(content + "/" + settings), "{",
                                        R"({"ProductionServiceUrl": ")" + server.Url() + "\","));
    }

    /// To the menu, into each game that is at hand and back.
    void VisitEverything(const std::vector<std::string>& games)
    {
        const auto reach = [&](std::string_view scene) {
            // A failed ASSERT leaves only this lambda, so the visit goes on to the next scene.
            ASSERT_TRUE(StepUntil([&] { return State<World>().ActiveScene().Name() == scene; })) << scene;
            StepSeconds(0.5f);
        };
        reach("MainApp_MainScene");
        for (const std::string& game : games)
        {
            StartGame(game);
            StepSeconds(1);
            GameManager::Instance()->QuitGame();
            reach("MainApp_MainScene");
        }
    }

    TestServer server;
};

TEST_F(HealthyStart, LogsNoWarningInTheEditorNorReleased)
{
    PackApp();
    server.ServeFolder(ServerFolder());
    // Starting twice covers an app that has run before.
    for (int start = 0; start < 2; ++start)
    {
        SCOPED_TRACE(start);
        Boot();
        VisitEverything({"colouring", "dressup"});
        EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
    }

    PackForEditing();
    Boot();
    // "fireflies" is visited only here, as a released app would first have to download it.
    VisitEverything({"colouring", "dressup", "fireflies"});
    EXPECT_THAT(Logged(LogType::Warning), IsEmpty());
}
} // namespace
