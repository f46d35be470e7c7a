#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/json_records.h"
#include "platform/render/image_files.h"
#include "shell/catalogue/image_downloader.h"
#include "shell/launch/game_manager.h"
#include "support/pixels.h"
#include "support/test_server.h"
#include "support/utility_test.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::SizeIs, testing::StartsWith;

namespace
{
class CachedPictures : public UtilityTest
{
protected:
    void SetUp() override
    {
        UtilityTest::SetUp();
        farm->gameName = "farm";
        local->mLocalGameStateInfo["farm"] = farm;
        SetLuaGlobal("state", local);
        RunLua(R"(
            farm, told = state:GetGameStateInfo("farm"), {}
            local function tell(record, sortNo) table.insert(told, record.filename .. (sortNo or "")) end
            farm.OnIconDownloadCallback:Add(tell)
            farm.OnAdPicDownloadCallback:Add(tell)
            state.OnBannerDownloadCallback:Add(tell))");
    }

    void TearDown() override
    {
        farm = nullptr;
        local = nullptr;
        UtilityTest::TearDown();
    }

    /// "@" stands for the server.
    void SetCatalogue(std::string_view json)
    {
        GameManager::Instance()->SummaryInfo =
            FromJson<Ref<SummaryModel>>(Json::Parse(ReplaceAll(json, "@", R"("url_prefix": ")" + server.Url() + '"')));
    }

    /// Answers what it asked the server for.
    std::vector<std::string> Run(Routine routine)
    {
        GameManager::Instance()->StartRoutine(routine);
        EXPECT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
        return server.TakeRequestedPaths();
    }

    static std::string Png(Color color) { return EncodePng(SolidImage(color)); }

    TestServer server;
    Ref<LocalGameStateInfo> local = New<LocalGameStateInfo>();
    Ref<GameStateInfo> farm = New<GameStateInfo>();
};

TEST_F(CachedPictures, AnIconIsFetchedWhenItIsMissingOlderOrBroken)
{
    SetCatalogue(R"({"gameconfig": {"farm": {@, "icon": {"filename": "i.png", "version": 1}}}})");
    server.Serve("/icon/farm/2/i.png", Png(Green));
    server.Serve("/icon/farm/1/i.png", Png(Red));
    EXPECT_FALSE(farm->GetIcon());
    EXPECT_THAT(Run(farm->DownloadIcon()), ElementsAre("/icon/farm/1/i.png"));
    EXPECT_THAT(Run(farm->DownloadIcon()), IsEmpty());

    IconInfo& listed = *GameManager::Instance()->GetAppResInfo("farm")->icon;
    listed.version = 3;
    Run(farm->DownloadIcon());
    EXPECT_THAT(TakeErrors(), testing::Contains("download error icon :farm error: download Error url:" +
                                                server.Url("/icon/farm/3/i.png")));
    EXPECT_THAT(farm->GetIcon()->GetPixel(0, 0), IsColor(Red));

    listed.version = 2;
    Run(farm->DownloadIcon());
    EXPECT_THAT(farm->GetIcon()->GetPixel(0, 0), IsColor(Green));
    RunLua("same(told, 'i.png|i.png')");

    listed.version = 3;
    server.Serve("/icon/farm/3/i.png", Png(Blue).substr(0, 40));
    Run(farm->DownloadIcon());
    EXPECT_FALSE(farm->GetIcon());
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/cache/farm/icon/i.png: ")));
    server.Serve("/icon/farm/3/i.png", Png(Blue));
    Run(farm->DownloadIcon());
    EXPECT_THAT(farm->GetIcon()->GetPixel(0, 0), IsColor(Blue));
}

TEST_F(CachedPictures, AdPicturesKeepTheirPositionsAndSubtypes)
{
    SetCatalogue(R"({"gameconfig": {"farm": {@, "adPic": [
        {"filename": "a.png", "version": 1, "subtype": "wide"}, {"filename": "v.mp4", "type": "video", "subtype": "film"},
        null, {"filename": "b.png", "version": 2, "subtype": "wide"}, {"filename": "gone.png"}, {"filename": "z.png"}]}}})");
    server.Serve("/adc/wide/farm/1/a.png", Png(Red));
    server.Serve("/adc/wide/farm/2/b.png", Png(Green));

    EXPECT_THAT(Run(farm->DownloadAdPic()), SizeIs(3));
    EXPECT_THAT(TakeErrors(), testing::Contains(StartsWith("download error AdPic :farm error: download Error")));
    RunLua(R"(
        same(told, "a.png0|b.png3")
        local wide = state:GetAdPicTexture("farm", "wide")
        assert(#wide == 2 and wide[2]:GetPixel(0, 0).g == 1 and state:GetAdPicTexture("farm", 3):GetPixel(0, 0).g == 1)
        assert(#state:GetAdPicTexture("farm", "film") == 0)
        for _, none in ipairs({ "tall", -1, 1, 5 }) do assert(not state:GetAdPicTexture("farm", none)) end
        fails(state.GetAdPicTexture, state, "zoo", 0))");

    GameManager::Instance()->GetAppResInfo("farm")->adPic.resize(4);
    farm->adPic[0]->type = "video";
    farm->adPic[3]->filename = "old.png";
    EXPECT_THAT(Run(farm->DownloadAdPic()), ElementsAre("/adc/wide/farm/1/a.png"));
    RunLua("same(told, 'a.png0|b.png3|a.png0|b.png3')");
}

TEST_F(CachedPictures, BannersWaitForTheCatalogueAndAreSavedOnlyWhenAllHaveCome)
{
    const Routine waiting = GameManager::Instance()->StartRoutine(local->DownloadBanner());
    Step(3);
    server.Serve("/banner/farm/1/f.png", Png(Red));
    SetCatalogue(R"({"banner": [{@, "app": "farm", "filename": "f.png", "version": 1}, null,
                                {@, "app": "zoo", "filename": "z.png", "version": 4}]})");
    ASSERT_TRUE(StepUntil([&] { return !waiting.IsRunning(); }));
    EXPECT_THAT(TakeErrors(), testing::Contains(StartsWith("download error banner :z.png error: download Error")));
    EXPECT_FALSE(FileExists(LocalGameStateInfo::localGameStateInfoFileName()));
    EXPECT_FALSE(local->GetBannerTexture("zoo"));

    server.TakeRequests();
    server.Serve("/banner/zoo/4/z.png", Png(Green));
    local->GetBannerInfo("farm")->filename = "old.png";
    EXPECT_THAT(Run(local->DownloadBanner()), ElementsAre("/banner/zoo/4/z.png"));
    RunLua("same(told, 'f.png|f.png|z.png')");
    EXPECT_THAT(LocalGameStateInfo::Load()->GetBannerTexture("zoo")->GetPixel(0, 0), IsColor(Green));
}

TEST_F(CachedPictures, NoNameLeadsOutOfTheCache)
{
    CreateFolder(engine->TemporaryCacheFolder());
    for (const char* kind : {"icon", "imgs", "banner"})
    {
        CreateFolder(engine->TemporaryCacheFolder() + "/farm/" + kind);
        WriteFile(fmt::format("{}/{}/secret.png", engine->DataFolder(), kind), Png(Red));
    }

    for (const auto& [game, file] : {std::pair{"..", "secret.png"}, {"farm", "../../../icon/secret.png"}})
    {
        SCOPED_TRACE(game);
        SetCatalogue(fmt::format(R"({{"banner": [{{@, "app": "{0}", "filename": "{1}"}}], "gameconfig": {{"{0}":
            {{@, "icon": {{"filename": "{1}"}}, "adPic": [{{"filename": "{1}"}}]}}}}}})",
                                 game, file));
        farm->gameName = game;
        farm->iconInfo->filename = file;
        farm->adPic.clear();
        local->mLocalGameStateInfo[game] = farm;

        for (const Routine& download : {farm->DownloadIcon(), farm->DownloadAdPic(), local->DownloadBanner()})
        {
            EXPECT_THAT(Run(download), IsEmpty());
            EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("download error ")));
        }
        EXPECT_FALSE(farm->GetIcon() || local->GetAdPicTexture(game, 0) || local->GetBannerTexture(game));
    }
}

TEST_F(CachedPictures, TheImageDownloaderRunsTenAtOnceAndFreesEverySlot)
{
    server.Serve("/slow.png", Png(Red), Fault::StallAnswer);
    server.Serve("/broken.png", "<html>");
    SetLuaGlobal("base", server.Url());
    RunLua(R"(
        local downloader, urls, callbacks = ImageDownloader.Instance, {}, {}
        downloader.OnDone = function(_, texture) table.insert(told, texture.width) end
        downloader.OnError = function() table.insert(told, "error") end
        for i = 1, 11 do urls[i], callbacks[i] = base .. "/slow.png", i <= 10 and error or nil end
        downloader:GetAll(urls, callbacks)
        downloader:GetAll({ base .. "/broken.png", base .. "/missing.png" }, {}))");

    Step(3);
    EXPECT_THAT(Logged(), SizeIs(3));
    Step(20);
    EXPECT_THAT(Logged(), SizeIs(10));

    server.SetFault("/slow.png", Fault::None);
    std::size_t errors = 0;
    EXPECT_TRUE(StepUntil([&] { return (errors += TakeErrors().size()) == 12 && EvalLua<int>("#told") == 3; }));
    RunLua("table.sort(told, function(a, b) return tostring(a) < tostring(b) end); same(told, '4|error|error')");
}
} // namespace
