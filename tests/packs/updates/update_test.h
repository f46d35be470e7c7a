/*
 * Gives update tests a test server and a release catalogue that are filled together: publishing a
 * release puts its files on the server and its entry into the map that the engine's catalogue
 * lookup reads. Other helpers write a release straight into the device's folders, read a game's
 * folder back for comparison, and list the packs that the server was asked for.
 */
#pragma once

#include "packs/files/pack_layout.h"
#include "packs/loading/asset_bundle_manager.h"
#include "platform/base/files.h"
#include "support/engine_test.h"
#include "support/test_release.h"

/// An engine with a server and a catalogue that offer what the test publishes.
class UpdateTest : public EngineTest
{
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The map is read at each call, so a later Publish takes effect at once. A game that was
        // not published yields a default entry, not nullopt, because operator[] creates one.
        State<ReleaseCatalogue>().Find = [this](const std::string& game) { return std::optional(catalogue[game]); };
    }

    void Publish(const TestRelease& release)
    {
        release.ServeOn(server);
        catalogue[release.game] = release.CatalogueEntry();
    }

    void LaunchMainApp(const TestRelease& release)
    {
        AddBuiltIn("SettingAsset.asset", R"({"type": "TOLVO.SettingAsset"})");
        WriteTree(Common::INITIAL_PATH() + "/mainapp", release.Files());
        StepUntil([] { return AssetBundleManager::Instance()->WaitForLaunch(); });
        ASSERT_TRUE(AssetBundleManager::Instance()->IsReady());
    }

    static std::string FolderOfGame(const std::string& game) { return Common::PATH() + "/" + game; }
    static void Install(const TestRelease& release) { WriteTree(FolderOfGame(release.game), release.Files()); }
    static FileTree Installed(const std::string& game) { return ReadTree(FolderOfGame(game)); }

    /// The names of the packs that were asked for since the last call.
    std::vector<std::string> TakeRequestedPacks()
    {
        std::vector<std::string> packs;
        for (const std::string& path : server.TakeRequestedPaths())
            if (const std::string name = FileNameOf(path); name != "AssetBundle" && name != "ResourcesManifest.cfg")
                packs.push_back(name);
        return packs;
    }

    TestServer server;
    std::map<std::string, GameRelease> catalogue;
};
