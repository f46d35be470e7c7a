#pragma once

#include "packs/files/manifest_loading.h"

#include <stop_token>
#include <unordered_set>

/// The two manifests of one version of a game.
struct GameManifests
{
    /// Of the files in `folder`. One that is missing or unreadable stays null.
    static GameManifests Load(const std::string& folder);

    bool AreComplete() const { return packs && resources; }

    Ref<PackManifest> packs;
    Ref<ResourcesManifest> resources;
};

/// What turns the installed version of a game into a new one.
struct UpdatePlan
{
    std::vector<std::string> download_files;
    std::vector<std::string> delete_files;
};

/// Fetches the packs that became native and the installed ones that changed, and deletes those that are gone. Does
/// nothing for a game without an installed pack manifest. Both new manifests must be there.
UpdatePlan CompareAssetBundleDifference(const GameManifests& installed, const GameManifests& offered,
                                        const std::string& gameFolder);

/// Those of the packs, given with their hashes, whose files in `folder` have that hash. Reads every file, so it is work
/// for a thread beside the main one.
std::unordered_set<std::string> MatchingFiles(const std::string& folder, const StringMap<std::string>& hashes,
                                              const std::stop_token& stop);
