/*
 * Drives the two pack managers, one for the main app and one for the current game, and the script
 * facades above them. The fixture packs an app, launches both managers and waits for them; the
 * tests then load assets and scenes, damage or replace installed files, and relaunch. Both
 * managers share the set of open packs, since a game's pack may depend on one of the main app's.
 * Loads give nothing while a launch is under way, so tests step the engine until WaitForLaunch
 * holds.
 */
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/loading/coroutine_executor.h"
#include "packs/loading/resources_manager.h"
#include "support/app_test.h"

using testing::ElementsAre, testing::HasSubstr, testing::IsEmpty, testing::IsSupersetOf, testing::Optional,
    testing::SizeIs, testing::StartsWith, testing::UnorderedElementsAre;

namespace
{
constexpr char Cow[] = "Assets/Game/Farm/Cow.txt";

/// The main app and the game "Farm" are launched.
class Loading : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AddContent("Assets/Resources/ui/note.txt", "built in");
        AddContent("Assets/Resources/BuiltIn.scene", R"({"objects": []})");
        AddContent("Assets/MainApp/MainApp_Menu.scene", R"({"objects": []})");
        AddContent("Assets/Shared/Hay.txt", "hay");
        AddContent("Assets/Game/Farm/Barn.scene", R"({"objects": []})");
        AddContent("Assets/Game/Farm/Broken.prefab", "{");
        AddContent(Cow, "moo");

        // A game pack depends on this one, so its loads reach across both managers.
        games["mainapp"].packs["shared_ab"] = {.assets = {"Assets/Shared"}, .native = true, .permanent = true};
        auto& farm = AddGame("Farm").packs;
        farm["Farm/game_ab"].dependencies = {"shared_ab"};
        // Cow.txt now lies in two packs of the game, which lets tests break the first and still
        // find the asset in the second.
        farm["Farm/spare_ab"] = {.assets = {Cow}, .native = true};
        AddGame("Zoo");
        PackApp();

        sub = AssetBundleSubGameManager::Instance();
        // Relaunching only starts the work; the wait below has to finish before a test loads
        // anything.
        sub->Relaunch("Farm");
        main = AssetBundleManager::Instance();
        AwaitLaunches();
    }

    void TearDown() override
    {
        // The references are dropped before the base class tears down what they point to.
        main = nullptr;
        sub = nullptr;
        AppTest::TearDown();
    }

    void AwaitLaunches()
    {
        StepUntil([&] { return main->WaitForLaunch() && sub->WaitForLaunch(); });
    }

    Ref<AssetBundleManager> main;
    Ref<AssetBundleSubGameManager> sub;
};

TEST_F(Loading, OpensEachPackOnceWithItsDependenciesAndKeepsItInItsTable)
{
    // The path differs from the packed one in case alone and must still be found.
    const Ref<TextAsset> cow = sub->LoadAsset<TextAsset>("ASSETS/game/farm/COW.txt");
    EXPECT_EQ(cow->Text(), "moo");
    // The two are Farm/game_ab and its dependency shared_ab. Asking for them by name below gives
    // the open packs and opens no others.
    EXPECT_THAT(Pack::AllOpen(), SizeIs(2));

    const Ref<Pack> shared = main->LoadAssetBundle("shared_ab"), game = sub->LoadAssetBundle("Farm/game_ab");
    EXPECT_THAT(Pack::AllOpen(), SizeIs(2));

    // Saving protects the packs open at this moment. The spare pack is opened afterwards, so the
    // temporary unload closes it, while shared_ab, which is marked permanent, and the saved game
    // pack stay.
    sub->SaveAssetBundleToCache();
    const Ref<Pack> spare = sub->LoadAssetBundle("Farm/spare_ab");
    main->UnloadAssetBundleTemporary(true);
    sub->UnloadAssetBundleTemporary(true);
    EXPECT_TRUE(shared && game && !spare);

    // Naming a pack closes it even if it is permanent. Passing false to the second call keeps
    // loaded assets, so the text asset outlives its pack.
    main->UnloadAssetBundle("shared_ab", true);
    sub->UnloadAllAssetBundle(false);
    EXPECT_THAT(Pack::AllOpen(), IsEmpty());
    EXPECT_TRUE(cow);
}

TEST_F(Loading, ReportsWhatIsMissingOrBrokenAndGoesOnToTheNextPack)
{
    EXPECT_FALSE(sub->LoadAsset("Assets/Game/Farm/Broken.prefab"));
    EXPECT_FALSE(sub->LoadAsset(TypeOf<SceneObject>(), "Assets/Game/Farm/Broken.prefab"));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("AssetBundleSubGameManager.LoadAsset is failed!\n"),
                                          StartsWith("AssetBundleSubGameManager.LoadAsset is falid!\n")));
    // Closes the open packs, so the next load has to read the damaged file.
    sub->ShutDown();

    const std::string file = Installed("Farm", "Farm/game_ab");
    WriteFile(file, "not a pack");
    // The first pack with Cow.txt cannot be opened, so the asset comes from the spare pack and the
    // error names the bad file.
    EXPECT_TRUE(sub->LoadAsset(Cow));
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr(file)));
    // Once the file is whole again it opens without a relaunch, so a failed opening must not be
    // remembered.
    CopyFile(Shipped("Farm", "Farm/game_ab"), file);
    EXPECT_TRUE(sub->LoadAssetBundle("Farm/game_ab"));

    main->ShutDown();
    RemoveFile(Installed("mainapp", "shared_ab"));
    // The scene's own pack is intact, but a missing dependency is enough to refuse the scene.
    EXPECT_FALSE(sub->LoadSceneAsync("Barn", LoadSceneMode::Single));
    EXPECT_THAT(TakeErrors(), ElementsAre("Farm/game_ab's Dependencie AssetBundle can't find. Name is shared_ab!"));
    EXPECT_THAT(Logged(LogType::Warning),
                IsSupersetOf({"AssetBundle does NOT exist at: " + Installed("mainapp", "shared_ab"),
                              std::string("AssetBundleManager.LoadScene() - Can't Load AssetBundle(Farm/game_ab)")}));
}

TEST_F(Loading, LooksForAGamePackInTheMainAppFolderOnlyWhenItIsMissing)
{
    // With its file in place, a game pack must not cause a search elsewhere, which would log a
    // warning.
    EXPECT_TRUE(sub->LoadAsset(Cow));
    EXPECT_THAT(Logged(LogType::Warning), IsEmpty());

    sub->ShutDown();
    RemoveFile(Installed("Farm", "Farm/spare_ab"));
    EXPECT_FALSE(sub->LoadAssetBundleAndDependencies("Farm/spare_ab"));
    EXPECT_THAT(Logged(LogType::Warning),
                UnorderedElementsAre("AssetBundle does NOT exist at: " + Installed("Farm", "Farm/spare_ab"),
                                     "AssetBundle does NOT exist at: " + Installed("mainapp", "Farm/spare_ab")));
}

TEST_F(Loading, RelaunchesForAnotherGameOrAfterAnUpdate)
{
    const Ref<EngineObject> cow = sub->LoadAsset(Cow);
    // Neither the game nor its files have changed, so nothing is relaunched and the loaded asset
    // stays alive.
    EXPECT_FALSE(sub->Relaunch("Farm"));
    EXPECT_TRUE(cow);

    AddContent(Cow, "moo moo");
    PackApp();
    // Stands in for an update: the pack and the pack manifest are replaced while the game is in
    // use. Relaunching the same game must notice this and close the old packs along with their
    // assets.
    for (const char* file : {"Farm/game_ab", "AssetBundle"})
        CopyFile(Shipped("Farm", file), Installed("Farm", file));
    EXPECT_TRUE(sub->Relaunch("Farm"));
    EXPECT_FALSE(cow);
    // The launch has begun but not finished, so loading gives nothing until the wait below is
    // over.
    EXPECT_FALSE(sub->LoadAsset(Cow));
    AwaitLaunches();
    EXPECT_EQ(sub->LoadAsset<TextAsset>(Cow)->Text(), "moo moo");

    EXPECT_TRUE(sub->Relaunch("Zoo"));
    EXPECT_TRUE(main->Relaunch());
    EXPECT_FALSE(main->Relaunch());
    AwaitLaunches();
    // Barn belongs to Farm, whose scenes are gone after the switch to Zoo.
    EXPECT_FALSE(sub->IsSceneExist("Barn"));
}

TEST_F(Loading, ADestroyedManagerClosesItsPacksAndIsMadeAgain)
{
    const Ref<Pack> pack = main->LoadAssetBundle("shared_ab");
    main->DestroySelf();
    // The packs are checked after a step, and asking for the instance then makes a new manager.
    Step();
    EXPECT_FALSE(pack);
    EXPECT_TRUE(AssetBundleManager::Instance());
}

TEST_F(Loading, ALaunchFailsWithoutAUsablePackManifest)
{
    const std::string file = Installed("Farm", "AssetBundle");
    const std::string whole = ReadFile(file);
    // Three ways to be unusable: a file cut in half, a pack without entries, and a pack whose
    // manifest entry is an array where an object is needed.
    for (const std::string& bytes :
         {whole.substr(0, whole.size() / 2), BuildPack({}), BuildPack({{"AssetBundleManifest", "[1]"}})})
    {
        WriteFile(file, bytes);
        sub->Launch("Farm");
        AwaitLaunches();
        EXPECT_EQ(sub->ErrorCode(), emErrorCode::LoadMainManifestFailed);
        EXPECT_EQ(TakeErrors().back(), "AssetBundleSubGameManager Launch Fail!");
        EXPECT_EQ(Logged(LogType::Warning).back(),
                  "[AssetBundleError] - LoadMainManifestFailed\nCan't load MainManifest file!");
    }
    // The file still holds the last of the three packs, so loading it directly throws on the
    // array.
    EXPECT_THROW(Common::LoadMainManifestByPath(file), TypeError);
}

TEST_F(Loading, DamagedFilesNeverStopALaunchOrGiveWrongBytes)
{
    // Without shipped files, no launch can mend the damage by copying.
    RemoveFolder(Shipped("Farm", ""));
    for (const char* name : {"AssetBundle", "ResourcesManifest.cfg", "Farm/game_ab"})
    {
        const std::string file = Installed("Farm", name);
        const std::string whole = ReadFile(file);
        // About thirty places are tried per file, and at each one the file is cut there or has
        // that byte inverted. For 900 bytes the step is 30, giving 0, 30, 60 and so on up to 870.
        // The file must have at least 30 bytes, or the step would be 0 and the loop would not end.
        for (std::size_t at = 0; at < whole.size(); at += whole.size() / 30)
            for (const std::string& bytes : {whole.substr(0, at), std::string(whole).replace(at, 1, 1, ~whole[at])})
            {
                SCOPED_TRACE(fmt::format("{} at {}", name, at));
                WriteFile(file, bytes);
                sub->ShutDown();
                sub->Launch("Farm");
                AwaitLaunches();

                const Ref<TextAsset> cow = sub->LoadAsset<TextAsset>(Cow);
                // Failing to load is fine here, but a text that does load must be the right one.
                EXPECT_TRUE(!cow || cow->Text() == "moo");
                // Which errors appear depends on the place of the damage, so they are taken
                // without a check.
                TakeErrors();
            }
        // Restores the file so that the next one is tested with a single fault.
        WriteFile(file, whole);
    }
}

TEST_F(Loading, APackageNamesTheFirstPackOfEachOfItsAssetsOnce)
{
    // Both known assets are in Farm/game_ab, which is named once, and the cow's second pack is
    // left out. The unknown name is skipped.
    WriteFile(Installed("Farm", "ResourcesPackage.cfg"), R"({"Packages": {"empty": {}, "animals": {"AssetList": [
        "assets/game/farm/cow.txt", "unknown", "assets/game/farm/broken.prefab"]}}})");
    sub->Launch("Farm");
    AwaitLaunches();
    EXPECT_THAT(sub->FindAllAssetBundleFilesNameByPackage("animals"), Optional(ElementsAre("Farm/game_ab")));
    EXPECT_FALSE(sub->FindAllAssetBundleFilesNameByPackage("empty"));
}

TEST_F(Loading, TheDelayedUnloadWaitsForTheLastRequest)
{
    const Ref<Pack> pack = sub->LoadAssetBundle("Farm/spare_ab");
    // Requests come at 0 and 0.7 seconds. At 1.4 seconds the second is 0.7 old and the pack is
    // still open; at 1.8 it is 1.1 old and the pack is closed. A timer running from the first
    // request would have closed it too early.
    for (int request = 0; request < 2; ++request)
    {
        sub->StartRoutine(sub->WaitForDisposeTemporary());
        StepSeconds(0.7f);
    }
    EXPECT_TRUE(pack);
    StepSeconds(0.4f);
    EXPECT_FALSE(pack);
}

TEST_F(Loading, TheFacadeChoosesTheSourceByPathAndPattern)
{
    // Without a pattern set, packed and built-in assets are both found. A relative path needs the
    // game folder first. AssetBundleLoadPattern then limits Load to packs,
    // OriginalResourcesLoadPattern to built-in assets, and StreamingResourcesLoadPattern finds
    // neither of the two, while LoadResources reaches built-in assets despite the pattern.
    RunLua(R"(
        local R, cow, note = ResourcesManager, "Assets/Game/Farm/Cow.txt", "Assets/Resources/ui/note.txt"
        assert(R.Load(cow) and R.Load(note) and R.Load(TextAsset, note, false))
        assert(R.Load(cow, true) and not R.Load(TextAsset, cow, true), "only the untyped load falls back")
        assert(R.Load("Assets/MainApp/LuaScripts/GameMain.lua.txt") and not R.Load("Assets/Shared/Hay.txt"))
        assert(R.LoadMainAppResource(SceneObject, "Prefabs/GameLaunch.prefab"))
        assert(R.LoadContainerResource("Lunet/LuaScripts/CommonMain.lua.txt"))

        assert(not R.LoadByRelativePath("Cow.txt"))
        R.SetGameFolderName("Farm")
        assert(R.LoadByRelativePath("Cow.txt") and not R.LoadByRelativePath(SceneObject, "Cow.txt"))

        R.LoadPattern = AssetBundleLoadPattern()
        assert(R.Load(cow) and not R.Load(note) and R.LoadResources(TextAsset, note))
        R.LoadPattern = OriginalResourcesLoadPattern()
        assert(not R.Load(cow) and R.Load(note))
        R.LoadPattern = StreamingResourcesLoadPattern()
        assert(not R.Load(cow) and not R.Load(note)))");

    WriteFile(folder / "marked", "\xEF\xBB\xBFtext");
    EXPECT_EQ(ResourcesManager::LoadTextFile(folder / "marked"), "text");
    EXPECT_EQ(ResourcesManager::LoadTextFile(""), std::nullopt);
}

TEST_F(Loading, TheFacadeLoadsScenesCallsBackAndLeavesNothingBehind)
{
    // One scene each from a main app pack, a game pack and the built-in assets.
    for (const std::string scene : {"MainApp_Menu", "Barn", "BuiltIn"})
    {
        SetLuaGlobal("scene", scene);
        // The callback must not run during the call itself: "loaded" may still hold the previous
        // scene's name, but not this one until the step below.
        RunLua(R"(started, load = SceneResourcesManager.LoadSceneAsync(
                      scene, function(name) loaded = name end, LoadSceneMode.Single)
                  assert(started and load and loaded ~= scene))");
        Step();
        EXPECT_EQ(EvalLua<std::string>("loaded"), scene);
        EXPECT_EQ(State<World>().ActiveScene().Name(), scene);
        // No helper object that runs coroutines may be left in the new scene.
        EXPECT_FALSE(FindObjectOfType<CoroutineExecutor>());
    }

    // The second call asks for a built-in scene while packs alone are allowed. It returns false
    // without logging, so the one error below belongs to "Nowhere".
    RunLua(R"(assert(not SceneResourcesManager.LoadSceneAsync("Nowhere", LoadSceneMode.Single))
              SceneResourcesManager.LoadPattern = AssetBundleLoadPattern()
              assert(SceneResourcesManager.LoadSceneAsync("BuiltIn", nil, LoadSceneMode.Single) == false))");
    EXPECT_THAT(TakeErrors(),
                ElementsAre("Editor Mode.Loading Scene Fail:Nowhere.Please Add the scene in building setting"));
}
} // namespace
