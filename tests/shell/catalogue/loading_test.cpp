#include "core/settings.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "shell/launch/game_manager.h"
#include "support/engine_test.h"
#include "support/fake_java_side.h"
#include "support/test_server.h"

using testing::AllOf, testing::Contains, testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::IsEmpty,
    testing::StartsWith;

namespace
{
class CatalogueLoading : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        AddBuiltIn("SettingAsset.asset", R"({"type": "TOLVO.SettingAsset"})");
        Settings().ProductionServiceUrl = server.Url();
    }

    static SettingAsset& Settings() { return *SettingReader::ScriptableObject(); }
    static std::string From(const std::string& source)
    {
        return R"({"gamelist": ["farm"], "mainapp": {}, "appver": ")" + source + R"("})";
    }

    /// Where the catalogue came from.
    std::string Load(const std::string& app = "app")
    {
        bool& finished = State<SummaryModel::Statics>().isLoadFinish = false;
        const Ref<GameManager> games = GameManager::Instance();
        games->SummaryInfo = nullptr;
        games->StartRoutine(SummaryModel::Load(app));
        EXPECT_TRUE(StepUntil([&] { return finished; }));
        return games->SummaryInfo ? games->SummaryInfo->appver : "nowhere";
    }

    TestServer server;
};

TEST_F(CatalogueLoading, AsksTheChosenServiceWithEscapedValues)
{
    server.Serve("/summary", From("production"));
    server.Serve("/test/summary", From("test"));
    FakeJavaSide::Install().answers = {{126, "商&t=9"}, {18, "1.0 #2"}};
    Settings().Language = SystemLanguage::ChineseTraditional;
    Settings().IsStaging = false;
    EXPECT_EQ(Load("a+b"), "production");
    EXPECT_EQ(server.TakeRequests().at(0).query,
              "p=android&a=a%2Bb&lang=chinese&channel=%E5%95%86%26t%3D9&v=1.0%20%232&t=0");

    options.isDebugBuild = true;
    Restart();
    Settings().ProductionServiceUrl = server.Url();
    Settings().TestServiceUrl = server.Url("/test");
    EXPECT_EQ(Load(), "test");
    EXPECT_THAT(server.TakeRequests().at(0).query,
                AllOf(HasSubstr("&lang=english&channel=unknown&"), EndsWith("&t=1")));
    Settings().isUseProductionServerInDebug = true;
    EXPECT_EQ(Load(), "production");
    State<SummaryModel::Statics>().serviceOverride = server.Url("/test/");
    EXPECT_EQ(Load(), "test");
}

TEST_F(CatalogueLoading, ABadAnswerLeadsToTheLastGoodOne)
{
    server.Serve("/summary", From("stored"));
    Load();

    for (const auto& [body, fault] :
         {std::pair{From("new"), Fault::Status500},
          {From("new"), Fault::CutBody},
          {"", Fault::None},
          {"null", Fault::None},
          {"<html>", Fault::None},
          {R"({"appver": "new", "mainapp": {}})", Fault::None},
          {R"({"appver": "new", "gamelist": ["farm"], "mainapp": null})", Fault::None},
          {R"({"gamelist": ["farm"], "mainapp": {}, "appver": ")" + std::string(SummaryModel::LargestText, 'a') + '"',
           Fault::None},
          {R"({"appver": "new", "gameconfig": {"farm": {"version": []}}})", Fault::None}})
    {
        SCOPED_TRACE(body);
        server.Serve("/summary", body, fault);
        EXPECT_EQ(Load(), "stored");
        EXPECT_THAT(TakeErrors(), Contains(EndsWith("\n从网络下载数据失败，接下来尝试PlayPrefs数据")));
    }
}

TEST_F(CatalogueLoading, WithoutARequestOrAUsableCopyTheShippedFileIsLast)
{
    const std::string shipped = engine->ShippedFolder() + "/summary.json";
    WriteFile(shipped, From("shipped"));
    engine->Store().SetString("summaryJson", From("stored"));

    Settings().isSingleGameApp = true;
    EXPECT_EQ(Load(), "stored");
    Settings().IsNeedHotFix = false;
    EXPECT_EQ(Load(), "shipped");

    Settings().isSingleGameApp = false;
    Settings().IsNeedHotFix = true;
    Settings().ProductionServiceUrl = "";
    engine->Store().SetString("summaryJson", "{");
    TakeErrors();
    EXPECT_EQ(Load(), "shipped");
    EXPECT_THAT(TakeErrors(),
                ElementsAre(HasSubstr("从网络"), HasSubstr("line 1"), HasSubstr("<-{\n从PlayPrefs读取失败")));
    EXPECT_THAT(server.TakeRequests(), IsEmpty());

    for (const char* unusable : {"", "[1]"})
    {
        WriteFile(shipped, unusable);
        EXPECT_EQ(Load(), "nowhere");
        EXPECT_EQ(TakeErrors().back(), "No Summary GameInfo!");
    }
}

TEST_F(CatalogueLoading, ALargeCatalogueIsKeptWholeAndLoggedInPart)
{
    std::string names = R"("farm")";
    for (int i = 0; i < 10'000; ++i)
        names += fmt::format(R"(, "游戏{}")", i);
    const std::string catalogue = R"({"mainapp": {}, "appver": "served", "gamelist": [)" + names + "]}";
    server.Serve("/summary", catalogue);
    EXPECT_EQ(Load(), "served");
    EXPECT_EQ(GameManager::Instance()->SummaryInfo->gamelist.size(), 10'001);

    const std::vector<std::string> answers = Logged();
    const auto answer = std::ranges::find_if(answers, [](const std::string& line) { return line.starts_with("-->"); });
    ASSERT_NE(answer, answers.end());
    EXPECT_LT(answer->size(), 300);
    EXPECT_THAT(*answer, EndsWith(fmt::format("... ({} bytes)", catalogue.size())));
    EXPECT_EQ(ValidUtf8(*answer), *answer);

    // The next start does without the service, and reads the stored copy only then.
    Restart();
    EXPECT_LT(FileSize(options.dataFolder + "/preferences.json"), 1'000);
    Settings().ProductionServiceUrl = "";
    EXPECT_EQ(Load(), "served");
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("->")));
}

TEST_F(CatalogueLoading, FinishesAlsoWhenItIsStoppedOrFails)
{
    server.Serve("/summary", "", Fault::StallAnswer);
    GameManager::Instance()->StartRoutine(SummaryModel::Load("app")).Stop();
    EXPECT_TRUE(State<SummaryModel::Statics>().isLoadFinish);

    RemoveFolder(engine->BuiltInFolder());
    Restart();
    EXPECT_EQ(Load(), "nowhere");
    TakeErrors();
}
} // namespace
