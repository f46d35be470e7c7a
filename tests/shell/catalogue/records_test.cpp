#include "platform/base/files.h"
#include "platform/reflect/json_records.h"
#include "shell/launch/game_manager.h"
#include "support/engine_test.h"
#include "support/full_disk.h"

using testing::ElementsAre, testing::IsEmpty, testing::MatchesRegex, testing::StartsWith, testing::ThrowsMessage;

namespace
{
using CatalogueRecords = EngineTest;

TEST_F(CatalogueRecords, TheGameManagerLooksGamesUpInWhatItWasGiven)
{
    EXPECT_THROW(GameManager::Instance()->GetAppResInfo("Farm"), NullReferenceError);
    EXPECT_THROW(GameManager::Instance()->GetGameStateInfo("Farm"), NullReferenceError);

    GameManager::Instance()->SummaryInfo = FromJson<Ref<SummaryModel>>(
        Json::Parse(R"({"gameconfig": {"Farm": {"version": 20240101120000, "icon": null, "adPic": [{}]}}})"));
    RunLua(R"(local manager = GameManager.Instance
              local farm = manager:GetAppResInfo("Farm")
              assert(farm.version == 20240101120000 and farm.icon == nil and farm.adPic[1].type == "image")
              manager.localGameStateInfo = MainApp.LocalGameStateInfo.Load()
              assert(manager:GetGameStateInfo("Farm") == nil))");
    EXPECT_THROW(GameManager::Instance()->GetAppResInfo("Zoo"), KeyNotFoundError);
}

TEST_F(CatalogueRecords, TheLocalStateIsSavedWithoutItsEventsAndLoadedAgain)
{
    RunLua(R"(local state, farm = MainApp.LocalGameStateInfo.Load(), MainApp.GameStateInfo()
              farm.gameName = "Farm"
              farm.OnGameStateChangeCallback:Add(print)
              farm:SetGameState(MainApp.GameState.Latest)
              state.mLocalGameStateInfo.Farm = farm
              state:Save())");
    EXPECT_THAT(Logged(), ElementsAre("Farm", MatchesRegex("LocalGameStateInfo Save use [0-9]+ms")));
    EXPECT_EQ(ReadFile(options.dataFolder + "/localgamestateinfo.json"),
              R"({"mLocalGameStateInfo":{"Farm":{"gameName":"Farm","gameState":2,"isNewGame":false,"showName":"",)"
              R"("version":0,"iconInfo":{"filename":"","version":0},"adPic":[]}},"mLocalBannerInfoDic":{},)"
              R"("mLocalMainAppStateInfo":null})");

    Restart();
    EXPECT_THAT(LocalGameStateInfo::Load()->GetGameList(), ElementsAre("Farm"));
    EXPECT_EQ(LocalGameStateInfo::Load()->GetGameStateInfo("Farm")->GetGameState(), GameState::Latest);
}

TEST_F(CatalogueRecords, ASaveThatBreaksOffLeavesTheEarlierLocalState)
{
    const std::string file = LocalGameStateInfo::localGameStateInfoFileName();
    WriteFile(file, "{}");
    EXPECT_THROW((FullDisk(10), LocalGameStateInfo::Load()->Save()), IoError);
    EXPECT_EQ(ReadFile(file), "{}");
}

TEST_F(CatalogueRecords, ALocalStateFileThatHoldsNothingIsEmptyAndABrokenOneIsAnError)
{
    const std::string file = LocalGameStateInfo::localGameStateInfoFileName();
    for (const char* text : {"", " \n", "null", R"({"mLocalGameStateInfo": null})"})
    {
        WriteFile(file, text);
        EXPECT_THAT(LocalGameStateInfo::Load()->GetGameList(), IsEmpty()) << text;
    }
    WriteFile(file, "{");
    EXPECT_THAT(LocalGameStateInfo::Load, ThrowsMessage<FormatError>(StartsWith(file)));
}
} // namespace
