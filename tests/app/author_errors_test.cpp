/*
 * Runs Lua snippets that misuse the app's components and state queries, and pins the wording of
 * the errors they cause. Faults of a component are collected with `TakeErrors` after the script
 * has run, while a call that fails itself hands its message to `LuaError`.
 */
#include "support/engine_test.h"

#include <fmt/core.h>

using testing::ElementsAre, testing::StartsWith;

namespace
{
using AuthorErrors = EngineTest;

TEST_F(AuthorErrors, NameTheComponentOrMemberAndWhatIsMissing)
{
    const std::pair<const char*, const char*> components[] = {
        {"ConsoleLogWindow",
         "ConsoleLogWindow on \"it\": Button expected, got nothing (clearBtn, closeBtn are not set)"},
        {"HealthNoticeControl", "HealthNoticeControl on \"it\": Label expected, got nothing (copyright1Lbl, "
                                "copyright2Lbl, copyright3Lbl are not set)"},
        {"GoldCostTipPop", "GoldCostTipPop on \"it\": its child \"Move\" is missing"},
    };
    for (const auto& [component, message] : components)
    {
        RunLua(fmt::format("SceneObject('it'):AddComponent({})", component));
        // Exactly one error is expected for each component, so three unset labels have to be named
        // together in one message.
        EXPECT_THAT(TakeErrors(), ElementsAre(message));
    }
    // With "Move" now a child of "it", the search gets one step further and the missing path
    // becomes "Move/frame".
    RunLua("local it = SceneObject('it'); SceneObject('Move').transform:SetParent(it.transform)\n"
           "it:AddComponent(GoldCostTipPop)");
    EXPECT_THAT(TakeErrors(), ElementsAre("GoldCostTipPop on \"it\": its child \"Move/frame\" is missing"));

    EXPECT_THAT(LuaError("MainApp.LocalGameStateInfo():GetAdPicTexture('nosuchgame', 'x')"),
                StartsWith("chunk:1: MainApp.LocalGameStateInfo.GetAdPicTexture: there is no local state of the game "
                           "\"nosuchgame\""));
    EXPECT_THAT(LuaError("MainApp.LocalGameStateInfo():GetBannerTexture('nosuchgame')"),
                StartsWith("chunk:1: MainApp.LocalGameStateInfo.GetBannerTexture: there is no banner of the game "
                           "\"nosuchgame\""));
}
} // namespace
