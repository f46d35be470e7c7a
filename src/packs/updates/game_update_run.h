#pragma once

#include "packs/updates/download_run.h"
#include "packs/updates/game_release.h"
#include "packs/updates/update_plan.h"

#include <set>

/// The steps that bring one game's folder to the version that the server offers, for the hot updater and the sub-game
/// downloader. Packs are replaced one by one, each only by a checked file, and the manifests last: wherever a run
/// ends, the next one still sees what is left to do. Runs on one game take turns.
class GameUpdateRun : public DownloadRun
{
public:
    /// The bytes that the last size check found to fetch.
    std::int64_t TotalSize = 0;

    /// The game of the last run that was started.
    const std::string& Game() const { return game; }

protected:
    enum class Goal
    {
        Update,
        SizeCheck,
    };

    /// The small things in which the two differ.
    struct Habits
    {
        std::array<const char*, 2> manifestOrder;
        std::string_view sizeLabel;
        bool logsCopies = false;

        /// A sub-game's manifest also lists the main app's packs that it depends on.
        bool leavesOutMainAppPacks = false;
    };

    GameUpdateRun(Wording wording, Habits habits) : DownloadRun(wording), habits(habits) {}

    /// Rewrites `url_group` into the download URLs of the release that the catalogue offers now, and starts a run.
    void Begin(Component& host, std::vector<std::string>& url_group, const std::string& gameName, Goal goal);

    /// What comes before the first shared step, and what ends the clean-up.
    virtual Routine Prepare() { return {}; }
    virtual Routine Conclude() { return {}; }

    virtual std::string DownloadCachePath() const = 0;
    virtual UpdatePlan Compare(const GameManifests& installed, const GameManifests& offered) const;

    /// The clean-up of a run that has not failed.
    virtual void RemoveCache() = 0;

    std::string GameFolder() const;
    std::string CacheFolder() const;

private:
    Routine Steps(Goal goal);
    Routine StartVerifyURL();
    Routine StartDownloadMainConfig();
    Routine GetTotalUpdateSize();
    Routine StartUpdateAssetBundle();
    Routine StartCopyCacheFile();
    Routine StartDispose();

    Routine MakePlan();
    void LoadOfferedManifests();
    void RequireSafePackNames() const;
    std::set<std::string> DoubtfulPacks(const GameManifests& installed) const;
    std::vector<std::string> AddDoubtfulPacks(const GameManifests& installed);
    std::vector<std::string> CachedPacks() const;
    Routine SkipWhereAlreadyRight(std::vector<std::string> packs);
    void RemovePartialFiles() const;
    void NoteFetched(const std::vector<std::string>& packs) override;
    void SaveDownloadCacheData() const;
    void RecordInDownloadCache(const std::vector<std::string>& packs) const;

    Habits habits;
    std::string game;
    GameRelease release;
    GameManifests offered;
    UpdatePlan plan;
    Ref<PackManifest> installedPacks; ///< Of the version that was installed when the run made its plan, if any.
};
