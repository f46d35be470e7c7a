#pragma once

#include "packs/files/manifest_loading.h"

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

/// The packs that unfinished runs set out to replace or delete. The installed manifests no longer tell what those files
/// hold, which matters when the server has moved on, or back, before the next run. The list is kept in the key-value
/// store, because the cache folder does not outlive a size check or the update of another game.
class TouchedPacks
{
public:
    explicit TouchedPacks(const std::string& game);

    std::vector<std::string> Names() const;

    /// On disk when it returns; throws `IoError` otherwise.
    void Add(const UpdatePlan& plan) const;

    void Clear() const;

private:
    std::string key;
};
