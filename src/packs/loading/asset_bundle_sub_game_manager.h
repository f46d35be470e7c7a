#pragma once

#include "packs/loading/asset_bundle_base_game_manager.h"

/// The current sub-game's packs. It does nothing until it is given a game; one that is destroyed is made again on the
/// next request.
class AssetBundleSubGameManager final : public MonoSingleton<AssetBundleSubGameManager, AssetBundleBaseGameManager>
{
public:
    static void Describe(Registry& types);

    // Both throw `ArgumentError`, changing nothing, for a name that would lead out of the pack root.

    void Launch(std::string gamePackName);

    /// False, changing nothing, when it is ready for that game and the game has not been updated since.
    bool Relaunch(std::string gamePackName);

    /// Installs the shipped copy of the game again over the installed one, and launches that.
    bool Repair() { return StartRepair(FirstRunCopy::SubGameKeys); }

    std::string GamePackName; ///< The game's folder.

private:
    void OnCreate() override {}
    void OnDestroy() override { ShutDown(); }
    std::string Folder() const override { return GamePackName; }
    void OnLaunched() override;
    void OnLaunchFailed() override { Log::Error("AssetBundleSubGameManager Launch Fail!"); }

    std::string DigestOfInstalledManifests() const;

    std::string digestAtLaunch;
};
