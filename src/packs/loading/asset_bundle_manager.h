#pragma once

#include "packs/files/pack_layout.h"
#include "packs/loading/asset_bundle_base_game_manager.h"

/// The main app's packs. It launches when it is created; one that is destroyed is made again on the next request.
class AssetBundleManager final : public MonoSingleton<AssetBundleManager, AssetBundleBaseGameManager>
{
public:
    static void Describe(Registry& types);

    void Launch() { StartLaunch(FirstRunCopy::MainAppKeys); }

    /// Shuts down and launches again. False, changing nothing, while a launch is under way.
    bool Relaunch();

    /// Shuts down, installs the shipped main app again over the installed one, and launches that. False, changing
    /// nothing, while a launch is under way or when the app ships no main app.
    bool Repair() { return StartRepair(FirstRunCopy::MainAppKeys); }

private:
    void OnCreate() override { Launch(); }
    void OnDestroy() override { ShutDown(); }
    std::string Folder() const override { return Common::MAINAPP; }
    void OnLaunchFailed() override { Log::Error("AssetBundleManager Launch Fail!"); }
    void OnDamagedForGood() override;

    /// Ends the app at the next frame, unless a launch has begun by then.
    Routine QuitUnlessLaunchedAgain();
};
