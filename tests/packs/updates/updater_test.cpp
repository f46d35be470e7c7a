/*
 * Runs the Updater against a test server, starting from an installed first release and a published
 * second one. A typical test arranges a server fault or a state of the device, runs an update to
 * its end, and compares the error code, the files in the game's folder and the packs requested.
 * The same Updater instance serves several runs within a test, so what one run leaves on disk or
 * in memory is part of what the next is tested on. The last test checks the release catalogue by
 * itself.
 */
#include "packs/files/download_cache.h"
#include "packs/files/update_journal.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/updates/game_downloader.h"
#include "packs/updates/package_downloader.h"
#include "packs/updates/update_test.h"
#include "packs/updates/updater.h"
#include "platform/base/lzma.h"
#include "platform/reflect/json_records.h"
#include "shell/launch/game_manager.h"

using testing::ElementsAre;
using testing::IsEmpty;
using UpdateState = Updater::emState;

namespace
{
// The two flags after a pack's name and content say whether it is native, which is the default,
// and whether it is served compressed.
const TestRelease First{
    "mainapp", 1, {{"same", "same"}, {"a", "a one"}, {"b", "b one"}, {"gone", "gone"}, {"absent", "one", false}}};
// Coming from First, an update has three packs to fetch: "a" and "b" have changed and "new" is
// added. "same" is equal, "gone" is dropped, and "absent" and "optional" are not native.
const TestRelease Second{"mainapp",
                         2,
                         {{"same", "same"},
                          {"a", "a two"},
                          {"b", "b two", true, true},
                          {"new", "new"},
                          {"absent", "two", false},
                          {"optional", "optional", false}}};

/// What a device has of a release: the packs that are not native stay on the server.
FileTree OnDevice(const TestRelease& release)
{
    FileTree files = release.Files();
    for (const TestRelease::Pack& pack : release.packs)
        if (!pack.native)
            files.erase(pack.name);
    return files;
}

class HotUpdate : public UpdateTest
{
protected:
    void SetUp() override
    {
        UpdateTest::SetUp();
        LaunchMainApp(First);
        Publish(Second);
        updater = Updater::Instance();
        // The listener stays for the whole test, so the counter has to go back to zero before each
        // further run.
        updater->OnDone.Add([this](const Ref<Updater>&) { ++endings; });
    }

    void Start(const std::string& game = "mainapp")
    {
        endings = 0;
        // The list is a named variable because StartUpdate writes the full addresses into it, as
        // the script test below shows.
        std::vector urls{server.Url()};
        ASSERT_TRUE(updater->StartUpdate(urls, game));
    }

    emErrorCode Finish()
    {
        EXPECT_TRUE(StepUntil([&] { return updater->IsDone(); }));
        // A second OnDone would arrive in these extra frames and show up in the count.
        Step(3);
        EXPECT_EQ(endings, 1);
        // Errors logged during a completed run are left in place, so that a test can still take
        // them itself.
        if (updater->CurrentState() != UpdateState::Completed)
            errors = TakeErrors();
        return updater->ErrorCode();
    }

    emErrorCode Update(const std::string& game = "mainapp")
    {
        Start(game);
        return Finish();
    }

    // The whole folder is compared, so a dropped pack or a partial file that stays behind fails
    // the test as surely as a missing one. The cache folder must be gone too.
    void ExpectAHealthyUpdateTo(const TestRelease& release)
    {
        Publish(release);
        EXPECT_EQ(Update(), emErrorCode::None);
        EXPECT_EQ(Installed("mainapp"), OnDevice(release));
        EXPECT_FALSE(FolderExists(Common::CACHE_PATH()));
    }

    static std::vector<std::string> CachedPacks()
    {
        // A new cache object reads the file, so the names are those on disk and not those the
        // updater holds in memory. Their order is the order of the records, which tests rely on.
        const auto cache = New<DownloadCache>();
        cache->Load(Common::DOWNLOADCACHE_FILE_PATH());
        std::vector<std::string> names;
        for (const auto& [name, entry] : cache->Data->AssetBundles)
            names.push_back(name);
        return names;
    }

    Ref<Updater> updater;
    int endings = 0;
    std::vector<std::string> errors;
};

TEST_F(HotUpdate, ScriptsCheckTheSizeAndThenUpdateWithTheSameList)
{
    SetLuaGlobal("base", server.Url());
    RunLua(R"(
        urls, states = { base }, {}
        Updater.Instance.OnUpdate:Add(function(updater)
            if states[#states] ~= updater.CurrentState then states[#states + 1] = updater.CurrentState end
        end)
        assert(Updater.Instance:StartCheckUpdateSize(urls, "mainapp"))
        assert(not Updater.Instance:StartUpdate(urls, "other") and Updater.GamePackName == "mainapp")
        assert(urls[1] == base .. "/game/mainapp/2/AssetBundle/"))");
    // Only the check was started, and the refused call for "other" must not disturb it: the run
    // still ends once and without an error.
    EXPECT_EQ(Finish(), emErrorCode::None);
    // "new" has 3 bytes and "a two" has 5. "b" counts with its compressed size, since that is what
    // travels.
    EXPECT_EQ(updater->TotalSize, 3 + 5 + std::ssize(LzmaCompress("b two")));
    EXPECT_EQ(Installed("mainapp"), OnDevice(First));

    // The script starts this run itself, without Start, so the counter is reset here. It passes
    // the list that the check has already rewritten, which must still work.
    endings = 0;
    RunLua("assert(Updater.Instance:StartUpdate(urls, 'mainapp'))");
    EXPECT_EQ(Finish(), emErrorCode::None);
    // The check passes through states 1, 2, 3, 6 and 7, skipping 4 and 5. The update then passes
    // through all seven.
    EXPECT_EQ(EvalLua<std::string>("table.concat(states)"), "123671234567");
    // The requests of both runs are counted here, so the size check has fetched no pack.
    EXPECT_THAT(TakeRequestedPacks(), ElementsAre("new", "a", "b.7z"));
    EXPECT_EQ(Installed("mainapp"), OnDevice(Second));
    EXPECT_EQ(AssetBundleManager::Instance()->ResourcesManifest()->Data->Version, 2u);
}

TEST_F(HotUpdate, AFailedRunDeletesNothingAndTheNextFetchesOnlyTheRest)
{
    // "a" comes between "new" and "b", so the failure strikes while other packs still succeed.
    server.SetFault(Second.PathOf("a"), Fault::WrongBytes);
    EXPECT_EQ(Update(), emErrorCode::DownloadAssetBundleFailed);
    EXPECT_EQ(errors.back(), "DownloadAssetBundleFailed");
    // The good packs are already in place, "b" unpacked, but "gone" and First's manifests are
    // still there: deleting and switching manifests wait until every pack has arrived.
    FileTree expected = OnDevice(First);
    expected["new"] = "new", expected["b"] = "b two";
    EXPECT_EQ(Installed("mainapp"), expected);
    EXPECT_THAT(CachedPacks(), ElementsAre("new", "b"));

    // The cache's word is not taken for a file that has changed since.
    WriteFile(FolderOfGame("mainapp") + "/new", "spoilt");
    server.TakeRequests();
    ExpectAHealthyUpdateTo(Second);
    // "new" is fetched again because its bytes no longer match, and "a" because it never arrived.
    // "b" is intact and is not asked for.
    EXPECT_THAT(TakeRequestedPacks(), ElementsAre("new", "a"));
}

TEST_F(HotUpdate, KeepsThePartialFilesOfPacksThatTheReleaseStillOffers)
{
    // Neither "optional" nor "extra" is the updater's to fetch: a download of each had begun, and may resume. A
    // compressed pack travels under its compressed name.
    TestRelease offered = Second;
    // This pack is not native but compressed, so its partial file is expected as
    // "extra.7z.download".
    offered.packs.push_back({"extra", "extra", false, true});
    Publish(offered);
    for (const char* partial : {"gone.download", "optional.download", "extra.7z.download"})
        WriteFile(FolderOfGame("mainapp") + "/" + partial, "kept bytes");
    EXPECT_EQ(Update(), emErrorCode::None);

    // Second no longer lists "gone", so nothing could resume this download.
    EXPECT_FALSE(FileExists(FolderOfGame("mainapp") + "/gone.download"));
    EXPECT_TRUE(FileExists(FolderOfGame("mainapp") + "/optional.download"));
    EXPECT_TRUE(FileExists(FolderOfGame("mainapp") + "/extra.7z.download"));
}

TEST_F(HotUpdate, RecordsOnlyThePacksOfThisRun)
{
    server.SetFault(Second.PathOf("a"), Fault::Status500);
    Update();
    // With the file gone, a record can only come back from what the updater still remembers of the
    // failed run.
    RemoveFile(Common::DOWNLOADCACHE_FILE_PATH());

    server.SetFault(Second.PathOf("ResourcesManifest.cfg"), Fault::Status500);
    EXPECT_EQ(Update(), emErrorCode::DownloadMainConfigFileFailed);
    EXPECT_EQ(errors.back(), "DownloadMainConfigFileFailed - ResourcesManifest.cfg download failed!");
    // The second run ended before any pack. Had it kept the first run's records, "new" and "b"
    // would be listed here.
    EXPECT_THAT(CachedPacks(), IsEmpty());
}

TEST_F(HotUpdate, UndoesAnUnfinishedUpdateThatTheServerTookBack)
{
    // "b" fails, so the device keeps "b one" but already holds "a two" and "new".
    server.SetFault(Second.PathOf("b.7z"), Fault::CutBody);
    EXPECT_EQ(Update(), emErrorCode::DownloadAssetBundleFailed);

    // The third release has First's packs under a higher version.
    TestRelease third = First;
    third.version = 3;
    server.TakeRequests();
    ExpectAHealthyUpdateTo(third);
    // Only "a" has to go back to its old content. "new" is deleted, while "b" and "gone" were
    // never touched and need no request.
    EXPECT_THAT(TakeRequestedPacks(), ElementsAre("a"));
}

TEST_F(HotUpdate, FailsWithItsCodeBeforeItChangesAnything)
{
    // The entry carries a version but no digests. Otherwise the replaced bytes would fail the
    // digest check and never reach the parser whose error code is wanted.
    const auto serveUnchecked = [&](const std::string& file, const std::string& bytes) {
        catalogue["mainapp"] = {.version = 2};
        server.Serve(Second.PathOf(file), bytes);
    };
    const auto publishWith = [&](const std::string& pack) {
        TestRelease hostile = Second;
        hostile.packs.push_back({pack, "evil"});
        Publish(hostile);
    };
    using enum emErrorCode;
    // Each case spoils a freshly published Second and names the code that must result. The case
    // without a catalogue has to stay last, because Publish fills the map but does not restore the
    // lookup. "a.7Z" shows that the compressed ending is recognised in any case.
    const std::tuple<const char*, emErrorCode, std::function<void()>> cases[] = {
        {"pack manifest's digest", DownloadMainConfigFileFailed,
         [&] { server.SetFault(Second.PathOf("AssetBundle"), Fault::WrongBytes); }},
        {"resources manifest's digest", DownloadMainConfigFileFailed,
         [&] { server.SetFault(Second.PathOf("ResourcesManifest.cfg"), Fault::WrongBytes); }},
        {"not a pack", LoadNewMainManifestFailed, [&] { serveUnchecked("AssetBundle", "<html>"); }},
        {"no packs", LoadNewMainManifestFailed,
         [&] {
             Publish({"mainapp", 2, {}});
         }},
        {"not JSON", LoadNewResourcesManiFestFailed, [&] { serveUnchecked("ResourcesManifest.cfg", "<html>"); }},
        {"empty", LoadNewResourcesManiFestFailed, [&] { serveUnchecked("ResourcesManifest.cfg", ""); }},
        {"climbing pack", InvalidPackageName, [&] { publishWith("../other/evil"); }},
        {"absolute pack", InvalidPackageName, [&] { publishWith(folder / "evil"); }},
        // Names that the client gives files of its own: a's partial file, compressed packs, side files.
        {"a's partial file", InvalidPackageName, [&] { publishWith("a.download"); }},
        {"b's partial file", InvalidPackageName, [&] { publishWith("b.7z.download"); }},
        {"compressed name", InvalidPackageName, [&] { publishWith("a.7Z"); }},
        {"side file", InvalidPackageName, [&] { publishWith("x/ResourcesPackage.cfg"); }},
        {"cache folder", InvalidPackageName, [&] { publishWith("cache/x"); }},
        {"no cache folder", DownloadMainConfigFileFailed,
         [&] { WriteFile(Common::CACHE_PATH() + "/mainapp", "in the way"); }},
        {"no catalogue", InvalidURL, [&] { State<ReleaseCatalogue>().Find = nullptr; }},
    };
    for (const auto& [name, code, spoil] : cases)
    {
        SCOPED_TRACE(name);
        Publish(Second);
        spoil();
        EXPECT_EQ(Update(), code);
        EXPECT_EQ(updater->CurrentState(), UpdateState::Failed);
        EXPECT_EQ(Installed("mainapp"), OnDevice(First));
        // Even the bad pack names are found from the manifests alone, before the first pack is
        // requested.
        EXPECT_THAT(TakeRequestedPacks(), IsEmpty());
        // This also removes the plain file that one case puts where the game's cache folder
        // belongs.
        RemoveFolder(Common::CACHE_PATH());
    }

    // The lookup is still null from the last case, yet the code is not InvalidURL: the game's name
    // is checked first. "Cache" is refused although the folder's name was written in lower case
    // above.
    for (const char* game : {"", "..", "../outside", "mainapp/inner", "Cache"})
        EXPECT_EQ(Update(game), InvalidPackageName) << game;
}

TEST_F(HotUpdate, FailsWhenTheManifestsCannotBeInstalled)
{
    const std::string manifest = FolderOfGame("mainapp") + "/ResourcesManifest.cfg";
    RemoveFile(manifest);
    // A folder that is not empty stands where the manifest belongs, so the new file cannot take
    // its place.
    CreateFolder(manifest + "/in the way");
    EXPECT_EQ(Update(), emErrorCode::DownloadMainConfigFileFailed);
    // The two manifests belong together. When one cannot be installed, the other must remain that
    // of First.
    EXPECT_EQ(Installed("mainapp")["AssetBundle"], First.Files()["AssetBundle"]);

    RemoveFolder(manifest);
    ExpectAHealthyUpdateTo(Second);
}

TEST_F(HotUpdate, CanBeEndedByAListenerAtEveryNoticeAndThenBeFinished)
{
    // Repeats of one progress value come as often as the server is slow, so they do not count.
    int remaining = 0;
    // Holds the last notice, so that only a change of state or progress counts.
    std::tuple<UpdateState, float, float> last;
    updater->OnUpdate.Add([&](const Ref<Updater>& self) {
        const std::tuple now(self->CurrentState(), self->CurrentStateCompleteValue(), self->CurrentStateTotalValue());
        // A run that starts with remaining at 3 is aborted at its third distinct notice, when the
        // count reaches 0, and again at the next one, at -1, so a repeated abort is covered too.
        // From -2 on nothing is aborted.
        if (std::exchange(last, now) != now && --remaining <= 0 && remaining > -2)
            self->AbortUpdate();
    });

    int notice = 1;
    for (bool aborted = true; aborted; ++notice)
    {
        SCOPED_TRACE(notice);
        // The round before ended with Second installed, so First's files are put back to give each
        // round the same work.
        RemoveFolder(FolderOfGame("mainapp"));
        WriteTree(FolderOfGame("mainapp"), OnDevice(First));
        remaining = notice;
        Update();
        // Once the number exceeds the notices of a full run, the run is no longer aborted and the
        // loop ends.
        aborted = updater->CurrentState() == UpdateState::Abort;

        // The first decrement gives -3, so the listener lets the finishing run pass.
        remaining = -2;
        ExpectAHealthyUpdateTo(Second);
    }
    // The counter is raised once more after the last round, so passing means that at least 14
    // different notices were tried as the point of abort.
    EXPECT_GT(notice, 15);
}

TEST_F(HotUpdate, EndsOnceWhenItsObjectIsSwitchedOffAndSurvivesFailingListeners)
{
    server.SetFault(Second.PathOf("a"), Fault::StallBody);
    Start();
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));
    // Switching the object off already ends the run. The CancelUpdate after it must not announce a
    // second end, which Finish would count.
    updater->Owner().SetActive(false);
    updater->CancelUpdate();
    Finish();
    EXPECT_EQ(updater->CurrentState(), UpdateState::Cancel);

    updater->Owner().SetActive(true);
    // The exception must reach the error log and not stop the update, which still has to complete.
    updater->OnUpdate.Add([](const Ref<Updater>&) { throw ArgumentError("a script's mistake"); });
    ExpectAHealthyUpdateTo(Second);
    EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("a script's mistake")));
}

TEST_F(HotUpdate, GivesAGameThatIsNotInstalledOnlyItsManifests)
{
    Publish({"farm", 4, {{"cow", "moo"}}});
    EXPECT_EQ(Update("farm"), emErrorCode::None);
    // "cow" is native, but without an installed game the updater leaves the packs alone.
    EXPECT_THAT(ListFiles(FolderOfGame("farm")), ElementsAre("AssetBundle", "ResourcesManifest.cfg"));
}

TEST_F(HotUpdate, SparesTheCacheOfARunningSubGameDownload)
{
    const TestRelease farm{"farm", 1, {{"cow", "moo"}}};
    Publish(farm);
    // The answer for "cow" is held back, so the download is still using its cache folder while the
    // update of the main app runs.
    server.SetFault(farm.PathOf("cow"), Fault::StallAnswer);
    WriteFile(Common::CACHE_PATH() + "/abandoned/AssetBundle", "old");
    const auto downloader = SceneObject::Create("farm")->AddComponent<GameDownloader>();
    std::vector urls{server.Url()};
    downloader->StartDownload(urls, "farm");
    ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));

    EXPECT_EQ(Update(), emErrorCode::None);
    // The abandoned folder and the main app's own are removed, but the one in use stays. The
    // download can therefore finish below.
    EXPECT_THAT(ListFolders(Common::CACHE_PATH()), ElementsAre("farm"));

    server.SetFault(farm.PathOf("cow"), Fault::None);
    ASSERT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
    EXPECT_EQ(Installed("farm"), farm.Files());
}

TEST_F(HotUpdate, TakesTurnsWithADownloadOfTheSameGame)
{
    const auto downloader = SceneObject::Create("mainapp")->AddComponent<GameDownloader>();
    for (const bool cancelled : {false, true})
    {
        SCOPED_TRACE(cancelled);
        RemoveFolder(FolderOfGame("mainapp"));
        WriteTree(FolderOfGame("mainapp"), OnDevice(First));
        server.SetFault(Second.PathOf("a"), Fault::StallAnswer);
        std::vector urls{server.Url()};
        downloader->StartDownload(urls, "mainapp");
        ASSERT_TRUE(StepUntil([&] { return server.Stalled() == 1; }));

        Start();
        Step(10);
        // The downloader holds the game, so the updater waits in VerifyURL instead of writing to
        // the same folder.
        EXPECT_EQ(updater->CurrentState(), UpdateState::VerifyURL);
        if (cancelled)
            downloader->CancelDownload();
        TakeErrors();

        server.SetFault(Second.PathOf("a"), Fault::None);
        EXPECT_EQ(Finish(), emErrorCode::None);
        // A cancelled download also counts as done and not as failed.
        EXPECT_TRUE(downloader->IsDone() && !downloader->IsFailed());
        EXPECT_EQ(Installed("mainapp"), OnDevice(Second));
    }
}

TEST_F(HotUpdate, FetchesWhatAnInterruptedFirstRunCopyLeftOut)
{
    TestRelease farm{"farm", 1, {{"cow", "moo"}, {"hen", "eggs"}, {"pig", "oink"}, {"owl", "hoot", false}}};
    WriteTree(Common::INITIAL_PATH() + "/farm", OnDevice(farm));
    // A file with the right name but old content must not pass for a copied pack.
    WriteFile(FolderOfGame("farm") + "/pig", "of an earlier version");
    AssetBundleSubGameManager::Instance()->Launch("farm");
    ASSERT_TRUE(StepUntil([] { return FileExists(FolderOfGame("farm") + "/cow"); }));
    // Stopping here leaves the copy unfinished: "cow" has arrived, while "hen" is missing and
    // "pig" is still the old file.
    AssetBundleSubGameManager::Instance()->StopAllRoutines();

    farm.version = 2;
    Publish(farm);
    EXPECT_EQ(Update("farm"), emErrorCode::None);
    // Unlike a game that was never installed, one with an unfinished copy gets its missing and
    // outdated packs. "cow" is kept and "owl" is not native.
    EXPECT_THAT(TakeRequestedPacks(), ElementsAre("hen", "pig"));
    EXPECT_EQ(Installed("farm"), OnDevice(farm));
    EXPECT_EQ(UpdateJournal("farm").IsCopying(), false);
}

TEST_F(HotUpdate, ThePackageDownloaderFetchesWhatTheMainAppLacks)
{
    // The pack is served with First's content and outside the folder of any release, since this
    // downloader completes what is installed.
    server.Serve("/AssetBundle/absent", "one");
    const auto downloader = SceneObject::Create("packages")->AddComponent<PackageDownloader>();
    std::vector urls{server.Url()};

    // A missing list of packages is accepted at the start and only reported when the run ends.
    ASSERT_TRUE(downloader->StartDownload(urls, std::nullopt));
    ASSERT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
    EXPECT_THAT(TakeErrors(), ElementsAre("InvalidPackageName"));

    ASSERT_TRUE(downloader->StartDownload(urls, std::vector<std::string>{"mainapp"}));
    ASSERT_TRUE(StepUntil([&] { return downloader->IsDone(); }));
    EXPECT_EQ(downloader->CurrentState(), PackageDownloader::emState::Completed);
    // Files includes "absent", the one pack that OnDevice leaves out, so now First is complete.
    EXPECT_EQ(Installed("mainapp"), First.Files());
}
} // namespace

using Catalogue = EngineTest;

// This fixture does not replace the lookup, so the engine's own one is tested.
TEST_F(Catalogue, GivesDigestsOnlyForTheVeryGame)
{
    const auto find = [](const std::string& game) {
        const std::optional<GameRelease> release = State<ReleaseCatalogue>().Find(game);
        return release ? fmt::format("{} {}{}", release->version, release->md5_AssetBundle,
                                     release->md5_ResourcesManifest_cfg)
                       : "none";
    };
    const Ref<GameManager> manager = GameManager::Instance();
    // Before a summary is set there is no version to fall back on, so the lookup gives nullopt.
    EXPECT_EQ(find("farm"), "none");

    manager->SummaryInfo = FromJson<Ref<SummaryModel>>(Json::Parse(R"({
        "mainapp": {"version": 7, "md5_AssetBundle": "a", "md5_ResourcesManifest_cfg": "b"},
        "gameconfig": {"farm": {"version": 3, "md5_AssetBundle": "c", "md5_ResourcesManifest_cfg": "d"}}})"));
    EXPECT_EQ(find("mainapp"), "7 ab");
    EXPECT_EQ(find("farm"), "3 cd");
    // An unlisted game takes the main app's version, 7, but not its digests, which describe other
    // files. The address below uses the same version.
    EXPECT_EQ(find("zoo"), "7 ");
    EXPECT_EQ(EvalLua<std::string>("Common.CalcAssetBundleDownloadURLBySubGame('http://host/', 'zoo')"),
              "http://host/game/zoo/7/AssetBundle/");
}
