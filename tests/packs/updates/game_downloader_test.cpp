/*
 * Drives whole game installs and updates through the downloader manager, against releases
 * published on the test server. A task is queued, frames are stepped, and the manager's events
 * fill `endings` and `progress`, which the tests compare together with the installed files and the
 * packs requested. Faults are set on single packs to stop a run at a known point; publishing the
 * release again makes the server healthy before a retry. Time matters throughout, because tasks
 * start with a delay and a wrong extra run would show up just a little later.
 */
#include "packs/updates/game_downloader_manager.h"
#include "packs/updates/update_test.h"

using testing::ElementsAre;
using testing::FloatEq;
using testing::IsEmpty;
using DownloadState = GameDownloader::emState;

namespace
{
// The packs hold 4, 4 and 6 bytes, 14 in all. `mainapp/shared` belongs to the release but is not
// installed in the game's own folder.
const TestRelease Farm{"farm", 1, {{"cow", "moo!"}, {"hen", "eggs", false}, {"mainapp/shared", "shared"}}};

// Records how each run ended and each progress value, in the order the events came.
class GameDownloads : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        Publish(Farm);
        manager = GameDownloaderManager::Instance();
        // The handlers stay attached for the whole test, so the records also hold what runs
        // started from Lua report.
        manager->OnDone.Add([this](const Ref<GameDownloader>& ended) { endings.push_back(ended->CurrentState()); });
        manager->OnUpdate.Add([this](const Ref<GameDownloader>& busy) { progress.push_back(busy->CurrentProgress()); });
    }

    void TearDown() override
    {
        // Applies to every test of this fixture. A NaN, as from dividing 0 by 0, fails the
        // comparison too.
        EXPECT_THAT(progress, testing::Each(testing::AllOf(testing::Ge(0), testing::Le(1))));
        UpdateTest::TearDown();
    }

    void Queue(const std::string& game = "farm") { manager->StartDownload({server.Url()}, game); }

    /// Waits for that many runs to end, and a while longer for any that should not.
    std::vector<DownloadState> TakeEndings(std::size_t count)
    {
        EXPECT_TRUE(StepUntil([&] { return endings.size() >= count; }));
        StepSeconds(2.5f);
        // Hands over all endings and not just `count` of them, so a surplus one breaks the
        // caller's comparison.
        return std::exchange(endings, {});
    }

    Ref<GameDownloaderManager> manager;
    std::vector<DownloadState> endings;
    std::vector<float> progress;
};

TEST_F(GameDownloads, ASizeCheckAndAnInstallQueuedTogetherRunInTurn)
{
    // Holds the install at its second pack, where the progress can be read at rest.
    server.SetFault(Farm.PathOf("hen"), Fault::StallAnswer);
    SetLuaGlobal("base", server.Url());
    // Both OnDone calls reach the handler, and `size or` keeps the value of the first, which is
    // the size check. The two start calls also show that the base may be a table or a plain
    // string.
    RunLua(R"(
        local manager = GameDownloaderManager.Instance
        manager.OnDone:Add(function(downloader) size = size or downloader.TotalSize end)
        manager:StartCheckDownloadSize({ base }, "farm")
        manager:StartDownload(base, "farm"))");
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
    Step();
    EXPECT_FLOAT_EQ(progress.back(), 0.4f);

    server.SetFault(Farm.PathOf("hen"), Fault::None);
    EXPECT_THAT(TakeEndings(2), ElementsAre(DownloadState::Completed, DownloadState::Completed));
    // 4 + 4 + 6: the size check includes the shared pack.
    EXPECT_EQ(EvalLua<int>("size"), 14);
    EXPECT_THAT(progress, testing::Contains(FloatEq(0.85f)));
    EXPECT_EQ(progress.back(), 1);

    FileTree expected = Farm.Files();
    expected.erase("mainapp/shared");
    EXPECT_EQ(Installed("farm"), expected);
    EXPECT_FALSE(FolderExists(Common::CACHE_PATH() + "/farm"));

    // With nothing to fetch, the progress has no total to divide by.
    server.TakeRequests();
    // Everything is installed by now, so this run must complete without requesting a pack.
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Completed));
    EXPECT_THAT(TakeRequestedPacks(), IsEmpty());
}

TEST_F(GameDownloads, TheOverallProgressOfARunNeverMovesBack)
{
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Completed));
    // Equal neighbours are allowed, a step back is not. The record is never cleared between runs,
    // so the test makes do with one.
    EXPECT_TRUE(std::ranges::is_sorted(progress)) << testing::PrintToString(progress);
    EXPECT_EQ(progress.back(), 1);
}

TEST_F(GameDownloads, AFailedUpdateOrFirstInstallIsReportedAndTheNextSkipsWhatItFetched)
{
    const TestRelease next{"farm", 2, {{"cow", "moo moo"}, {"hen", "more eggs"}}};
    std::vector<std::string> messages;
    manager->OnError.Add([&](const Ref<GameDownloader>&, emErrorCode code, const std::string& message) {
        EXPECT_EQ(code, emErrorCode::DownloadAssetBundleFailed);
        messages.push_back(message);
    });

    // The update goes first and has the old release installed; the second round begins with no
    // game folder.
    for (const bool firstInstall : {false, true})
    {
        SCOPED_TRACE(firstInstall ? "first install" : "update");
        RemoveFolder(FolderOfGame("farm"));
        if (!firstInstall)
            Install(Farm);
        Publish(next);
        // `hen` can still arrive, which is what the retry must be able to skip.
        server.SetFault(next.PathOf("cow"), Fault::Status404);

        Queue();
        EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Failed));
        EXPECT_THAT(std::exchange(messages, {}), ElementsAre(server.Url(next.PathOf("")) + " failed!"));
        TakeErrors();

        // Publishing again also removes the 404, so the retry finds `cow`.
        Publish(next);
        server.TakeRequests();
        Queue();
        EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Completed));
        // `hen` was fetched by the failed run and must not be requested twice.
        EXPECT_THAT(TakeRequestedPacks(), ElementsAre("cow"));
        EXPECT_EQ(Installed("farm"), next.Files());
    }
}

TEST_F(GameDownloads, ACutFirstInstallSaysWhetherItHeardFromTheServerAndWhatItKept)
{
    const TestRelease large{"farm", 1, {{"cow", std::string(4000, 'm')}, {"hen", std::string(4000, 'e')}}};
    Publish(large);
    // Keeps the case of the silent server short, as it ends by running into this limit.
    State<TransferSettings>().silenceLimit = std::chrono::milliseconds(300);
    bool unreachable = false;
    manager->OnDone.Add([&](const Ref<GameDownloader>& ended) { unreachable = ended->IsUnreachable(); });

    const struct
    {
        const char* what;
        Fault fault;
        std::string base;
        bool unreachable;
        float kept; ///< Of the cow whole, and of the hen as much as came.
    } cases[] = {
        {"a server error", Fault::Status500, server.Url(), false, 0.5f},
        {"a missing pack", Fault::Status404, server.Url(), false, 0.5f},
        {"a cut body", Fault::CutBody, server.Url(), false, 0.75f},
        {"a server that never answers", Fault::StallAnswer, server.Url(), true, 0.5f},
        {"no server", Fault::None, "http://127.0.0.1:1", true, 0},
    };
    for (const auto& cut : cases)
    {
        SCOPED_TRACE(cut.what);
        RemoveFolder(FolderOfGame("farm"));
        // Kept packs may lie outside the game's folder, so both places are emptied or one case
        // would add to the share of the next.
        RemoveFolder(Common::CACHE_PATH() + "/farm");
        server.SetFault(large.PathOf("hen"), cut.fault);
        manager->StartDownload({cut.base}, "farm");
        EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Failed));
        EXPECT_EQ(unreachable, cut.unreachable);
        EXPECT_FLOAT_EQ(GameDownloader::KeptShare("farm"), cut.kept);
        TakeErrors();
    }

    server.SetFault(large.PathOf("hen"), Fault::None);
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Completed));
    EXPECT_FALSE(unreachable);
    // After a complete install nothing counts as kept from an unfinished one.
    EXPECT_EQ(GameDownloader::KeptShare("farm"), 0);
}

TEST_F(GameDownloads, APackThatHasArrivedIsKeptWhateverEndsTheRunLater)
{
    // The third way destroys the owner of the run, so the run gets no orderly stop.
    const std::pair<const char*, std::function<void(GameDownloader&)>> ends[] = {
        {"cancel", [](GameDownloader& run) { run.CancelDownload(); }},
        {"abort", [](GameDownloader& run) { run.AbortDownload(); }},
        {"quit", [](GameDownloader& run) { Destroy(run.Owner()); }},
    };
    for (const auto& [name, end] : ends)
    {
        SCOPED_TRACE(name);
        RemoveFolder(FolderOfGame("farm"));
        RemoveFolder(Common::CACHE_PATH());
        server.SetFault(Farm.PathOf("hen"), Fault::StallBody);
        Queue();
        // By now `cow` has arrived and `hen` hangs halfway.
        ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
        end(*manager->GetDownloader("farm"));
        StepSeconds(2.5f);
        TakeErrors();
        EXPECT_FALSE(EvalLua<bool>("UpdateJournal.IsMixed('farm')")) << "nothing was installed to mix with";

        Publish(Farm);
        server.TakeRequests();
        Queue();
        // Waits for the installed manifest instead of an ending, because `endings` may still hold
        // the one from the stop above.
        EXPECT_TRUE(StepUntil([&] { return FileExists(FolderOfGame("farm") + "/AssetBundle"); }));
        // The stalled pack goes on from its kept bytes, which may take two requests.
        EXPECT_THAT(TakeRequestedPacks(), testing::Each("hen"));
        StepSeconds(2.5f);
        endings.clear();
    }
}

TEST_F(GameDownloads, AnUpdateCutAfterAPackHasReplacedOneIsToBeFinishedBeforeThePlay)
{
    const TestRelease next{"farm", 2, {{"cow", "moo moo"}, {"hen", "more eggs"}, {"duck", "quack"}}};
    Install(Farm);
    const auto isMixed = [&] { return EvalLua<bool>("UpdateJournal.IsMixed('farm')"); };

    // Cut before a pack that it replaces has arrived, the installed version is as it was, beside a pack it never had.
    Publish(next);
    // Both packs that would replace an installed one are cut, and just the new `duck` gets
    // through.
    server.SetFault(next.PathOf("cow"), Fault::CutBody);
    server.SetFault(next.PathOf("hen"), Fault::CutBody);
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Failed));
    EXPECT_FALSE(isMixed());

    Publish(next);
    // Publishing has lifted both faults and one is set again, so `cow` now replaces its old
    // version while `hen` stays old: a mix of two releases.
    server.SetFault(next.PathOf("hen"), Fault::CutBody);
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Failed));
    EXPECT_TRUE(isMixed());
    TakeErrors();

    Publish(next);
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Completed));
    // The mark has to go once every pack is of the new release, or the game would keep asking to
    // be finished.
    EXPECT_FALSE(isMixed());
    EXPECT_EQ(Installed("farm"), next.Files());
}

TEST_F(GameDownloads, AReleaseThatNamesAPackOutsideItsFolderLeavesNothingForTheCardToShow)
{
    Publish({"farm", 1, {{"cow", "moo!"}, {"../hen", "eggs"}}});
    CreateFolder(FolderOfGame("farm"));
    // Plants a partial file where `../hen` would lead: all 4 bytes of `eggs` and a trailer of 14 +
    // 18 = 32 characters. Following the name would count those 4 of 8 bytes as kept.
    WriteFile(Common::PATH() + "/hen.download", "eggs" + std::string(14, '0') + "638400000000000000");
    Queue();
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Failed));
    TakeErrors();
    // Zero also means that `cow` counts for nothing, though its own name is harmless.
    EXPECT_EQ(GameDownloader::KeptShare("farm"), 0);
}

TEST_F(GameDownloads, FiveRunAtOnceAndTheSixthWaitsForAPlace)
{
    std::vector<TestRelease> games;
    for (const char* name : {"a", "b", "c", "d", "e", "f"})
    {
        Publish(games.emplace_back(TestRelease{name, 1, {{"pack", name}}}));
        // A stalled pack keeps its game in its place, so the places stay taken until the releases
        // are published again.
        server.SetFault(games.back().PathOf("pack"), Fault::StallAnswer);
        Queue(name);
    }
    // A queued task does not start at once; after 0.9 seconds even the first is still waiting.
    StepSeconds(0.9f);
    EXPECT_FALSE(manager->GetDownloader("a")->IsRunning());
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 5; }));
    // Gives the sixth ample time to start wrongly before it is checked.
    StepSeconds(3);
    EXPECT_FALSE(manager->GetDownloader("f")->IsRunning());

    for (const TestRelease& game : games)
        Publish(game);
    EXPECT_THAT(TakeEndings(6), testing::Each(DownloadState::Completed));
    EXPECT_EQ(Installed("f"), games.back().Files());
    // A finished game's downloader is no longer handed out by the manager.
    EXPECT_FALSE(manager->GetDownloader("a"));
}

TEST_F(GameDownloads, ATaskIsNeverStrandedWhicheverFrameQueuesIt)
{
    // Without a URL a run takes a fixed number of frames, so this sweeps over the end of the queue's routine.
    for (int frames = 115; frames < 130; ++frames)
    {
        manager->StartCheckDownloadSize({}, "first");
        Step(frames);
        manager->StartCheckDownloadSize({}, "second");
        StepSeconds(4);
        EXPECT_EQ(std::exchange(endings, {}).size(), 2u) << frames;
    }
    EXPECT_THAT(TakeErrors(), testing::Each("InvalidURL - Empty URL"));
}

TEST_F(GameDownloads, CancellingEndsAStalledManifestAndDropsTheQueuedTasks)
{
    // The stall is in the manifest, before any pack is requested, and the size check is the task
    // that meets it.
    server.SetFault(Farm.PathOf("AssetBundle"), Fault::StallBody);
    manager->StartCheckDownloadSize({server.Url()}, "farm");
    Queue();
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
    manager->GetDownloader("farm")->CancelDownload();
    // Read without stepping a frame, so the cancel must end the request within the call.
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::EndsWith("AssetBundle\n==>Cancel")));

    Publish(Farm);
    // One ending for two tasks: the queued install is dropped with the cancelled check and reports
    // nothing.
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Cancel));

    Queue();
    // Aborts before a single frame has run, so the task still reports its end but must not have
    // created the game's folder.
    manager->AbortDownload("farm");
    EXPECT_THAT(TakeEndings(1), ElementsAre(DownloadState::Abort));
    EXPECT_FALSE(FolderExists(FolderOfGame("farm")));
}

TEST_F(GameDownloads, ANewTaskReplacesTheRunOfItsGame)
{
    server.SetFault(Farm.PathOf("cow"), Fault::StallBody);
    Queue();
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
    // The same game is queued while its run is stalled, which cancels that run instead of waiting
    // behind it. Tasks queued together before either has started run in turn, as the first test
    // shows.
    Queue();
    TakeErrors();

    Publish(Farm);
    // The order shows that the old run ends before the new one completes.
    EXPECT_THAT(TakeEndings(2), ElementsAre(DownloadState::Cancel, DownloadState::Completed));
    EXPECT_EQ(Installed("farm")["cow"], "moo!");
}
} // namespace
