/*
 * Follows the copying of shipped packs into the data folder across several runs of the app. A test
 * packs an app, launches it, restarts the engine and looks at which installed files were replaced.
 * What one run tells the next passes through the installed files and the key-value store, so the
 * order of saving, restarting and launching matters. Other cases cover interrupted copies, running
 * downloads, apps without hot fixes, and names that lead out of the pack root.
 */
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "support/app_test.h"
#include "support/fake_java_side.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty;

namespace
{
// Store key that holds 0 while the main app's copy is unfinished and 1 once it is done.
constexpr char MainFinished[] = "CopyAllInitialFiles_Main_IsFinish";

class FirstRun : public AppTest
{
protected:
    void Launch()
    {
        StepUntil([] { return AssetBundleManager::Instance()->WaitForLaunch(); });
    }

    void LaunchGame(const std::string& game)
    {
        AssetBundleSubGameManager::Instance()->Relaunch(game);
        StepUntil([] { return AssetBundleSubGameManager::Instance()->WaitForLaunch(); });
    }

    /// Whether the main app's launch in a new engine replaces its installed pack.
    bool NextRunCopies(const std::string& versionName = "1")
    {
        // A copy overwrites this text; if it is still there after the launch, nothing was copied.
        WriteFile(Installed("mainapp", MainPack), "stale");
        Restart();
        FakeJavaSide::Install().answers[18] = versionName;
        Launch();
        return ReadFile(Installed("mainapp", MainPack)) != "stale";
    }

    void ShipVersion(std::uint32_t version)
    {
        games["mainapp"].version = version;
        PackApp();
    }
};

TEST_F(FirstRun, CopiesTheNativePacksOnceAndAgainOnlyForAHigherVersion)
{
    // This pack is not marked native, so it must be missing from the installed files listed below.
    games["mainapp"].packs["later_ab"] = {};
    ShipVersion(2);
    EXPECT_TRUE(NextRunCopies("1.5"));
    EXPECT_THAT(ListFilesRecursively(Installed("mainapp", "")),
                ElementsAre("AssetBundle", "ResourcesManifest.cfg", MainPack));
    EXPECT_EQ(engine->Store().GetInt(MainFinished), 1);
    EXPECT_EQ(engine->Store().GetString("Copied_Version_Main"), "1.5");

    // The version name falls from "1.5" to "1" here, which does not matter as long as the
    // manifest's version stays at 2. Version 1 is lower and copies nothing either. 3000000000 lies
    // above the signed 32-bit limit of 2147483647 and would look negative in a signed comparison.
    EXPECT_FALSE(NextRunCopies());
    ShipVersion(1);
    EXPECT_FALSE(NextRunCopies());
    ShipVersion(3000000000);
    EXPECT_TRUE(NextRunCopies());
    EXPECT_EQ(AssetBundleManager::Instance()->Version, 3000000000);
}

TEST_F(FirstRun, ASingleGameAppAlsoCopiesForANewVersionName)
{
    AddContent("Assets/Resources/SettingAsset.asset", R"({"type": "TOLVO.SettingAsset", "isSingleGameApp": true})");
    PackApp();
    // The manifest's version is the same in all three runs, so the last copy is due to the new
    // version name alone.
    EXPECT_TRUE(NextRunCopies("1"));
    EXPECT_FALSE(NextRunCopies("1"));
    EXPECT_TRUE(NextRunCopies("2"));
    EXPECT_THAT(Logged(), ElementsAre("do_initial_copy ===> Main true"));
}

TEST_F(FirstRun, IsOnRecordBeforeTheFirstFileAndIsRepeatedAfterAFailure)
{
    PackApp();
    // With this file gone, the copy is bound to fail.
    RemoveFile(Shipped("mainapp", MainPack));
    AssetBundleManager::Instance()->Startup();
    const std::string storeFile = options.dataFolder + "/" + ListFiles(options.dataFolder).at(0);
    // A second store opened on the same file sees what has reached the disk, not what the engine
    // holds in memory. The default of 1 makes a missing key fail the check.
    EXPECT_EQ(KeyValueStore(storeFile).GetInt(MainFinished, 1), 0);

    Launch();
    // The failed copy does not block the launch, but the key stays at 0 so that the next run tries
    // again.
    EXPECT_TRUE(AssetBundleManager::Instance()->IsReady());
    EXPECT_EQ(engine->Store().GetInt(MainFinished, 1), 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(MainPack)));

    PackApp();
    EXPECT_TRUE(NextRunCopies());
    EXPECT_FALSE(NextRunCopies());
}

TEST_F(FirstRun, RepeatsACopyThatAnEarlierVersionOfTheAppLeftUnfinished)
{
    PackApp();
    Launch();
    engine->Store().SetInt("CopyAllInitialFiles_Unfinished/mainapp", 1);
    // NextRunCopies restarts the engine, so the old key has to be on disk before that.
    engine->Store().Save();
    EXPECT_TRUE(NextRunCopies());
    EXPECT_FALSE(engine->Store().HasKey("CopyAllInitialFiles_Unfinished/mainapp"));
    EXPECT_FALSE(NextRunCopies());
}

TEST_F(FirstRun, AnotherGameHidesNeitherAMissingPackNorAnInterruptedCopy)
{
    AddGame("A");
    AddGame("B");
    AddGame("C");
    PackApp();
    const std::string pack = Installed("A", "A/game_ab");
    // Launching B in between must not make the manager take A as complete when it comes back.
    LaunchGame("A");
    RemoveFile(pack);
    LaunchGame("B");
    LaunchGame("A");
    EXPECT_TRUE(FileExists(pack));

    // The app dies with the new manifests installed and the old pack still there.
    AddGame("A", "-- newer").version = 2;
    PackApp();
    Restart();
    AssetBundleSubGameManager::Instance()->Relaunch("A");
    // A single step leaves the copy under way when the engine restarts. The two assertions below
    // make sure that this state was really reached: manifest at version 2, pack still old.
    Step();
    Restart();
    ASSERT_EQ(Common::LoadResourcesManifest("A")->Data->Version, 2);
    ASSERT_NE(ReadFile(pack), ReadFile(Shipped("A", "A/game_ab")));

    // The installed manifest already shows the new version, so comparing versions alone would skip
    // the outdated pack, with C launched in between as well.
    LaunchGame("C");
    LaunchGame("A");
    EXPECT_EQ(ReadFile(pack), ReadFile(Shipped("A", "A/game_ab")));
}

TEST_F(FirstRun, LeavesTheManifestOfARunningDownloadAlone)
{
    PackApp();
    Launch();
    // The download's manifest lies in the cache folder under the same file name as the installed
    // one.
    const std::string download = Common::GetCacheFileFullName("ResourcesManifest.cfg", "mainapp");
    WriteFile(download, "on its way");
    EXPECT_FALSE(NextRunCopies());
    EXPECT_EQ(ReadFile(download), "on its way");
}

TEST_F(FirstRun, WithoutHotFixesThePacksAreReadInPlace)
{
    AddContent("Assets/Resources/SettingAsset.asset", R"({"type": "TOLVO.SettingAsset", "IsNeedHotFix": false})");
    PackApp();
    Launch();
    EXPECT_TRUE(AssetBundleManager::Instance()->LoadAsset("Assets/MainApp/LuaScripts/GameMain.lua.txt"));
    EXPECT_THAT(ListFilesRecursively(Common::PATH()), IsEmpty());
}

TEST_F(FirstRun, RefusesNamesThatLeadOutOfThePackRoot)
{
    PackApp();
    // From a game's folder, "../../escape" leads to this file on the shipped side and to "escape"
    // in the data folder on the other. As the source exists, the copy cannot fail merely for lack
    // of it.
    WriteFile(options.appFolder + "/shipped/escape", "bytes");
    WriteFile(Shipped("mainapp", "ResourcesManifest.cfg"),
              R"({"AssetBundles": {"x": {"AssetBundleName": "../../escape", "IsNative": true}}})");
    Launch();
    EXPECT_FALSE(FileExists(options.dataFolder + "/escape"));
    // This name leads back into the pack root, yet it is refused because it climbs at all.
    EXPECT_FALSE(AssetBundleManager::Instance()->LoadAssetBundle("../mainapp/AssetBundle"));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("../../escape"), HasSubstr("../mainapp/AssetBundle")));

    EXPECT_THAT(LuaError("AssetBundleSubGameManager.Instance:Relaunch('../out')"), HasSubstr("../out"));
    EXPECT_THAT(LuaError("GameManager.Instance:StartGame('../out')"), HasSubstr("../out"));
    EXPECT_EQ(EvalLua<std::string>("ResourcesManager.GAME_FOLDER"), "");
}
} // namespace
