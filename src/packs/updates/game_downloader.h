#pragma once

#include "packs/updates/game_update_run.h"
#include "platform/base/log.h"

/// Installs or updates one sub-game. `GameDownloaderManager` keeps one for each game.
class GameDownloader final : public Component, public GameUpdateRun
{
public:
    static void Describe(Registry& types);

    enum class emState
    {
        None,
        VerifyURL,
        DownloadManifeset,
        DownloadAssetBundle,
        CopyCacheFile,
        Dispose,
        Completed,
        Failed,
        Cancel,
        Abort,
        Max,
    };

    GameDownloader();

    /// False, changing nothing, during a run. Otherwise `url_group` is rewritten from base URLs into download URLs.
    bool StartDownload(std::vector<std::string>& url_group, const std::string& gamePackName);

    /// The same for a run that only sets `TotalSize`.
    bool StartCheckDownloadSize(std::vector<std::string>& url_group, const std::string& gamePackName);

    void CancelDownload() { CallOff(Step::Cancel); }
    void AbortDownload() { CallOff(Step::Abort); }

    /// Back to the state of a new downloader. A run that is under way is cancelled first.
    void Reset();

    emState CurrentState() const;

    /// Whether the last start was a download rather than a size check.
    bool IsDownload() const { return download; }

    /// From 0 to 1: of the present step, and of the whole run.
    float CurrentStateProgress() const;
    float CurrentProgress() const;

    /// For the card of a game whose first install was cut off, after a restart too: the share of the release's bytes
    /// that the next run will not fetch again, in packs that the download cache calls complete and in partial files
    /// that it goes on from. 0 for an installed game, or one that no run has left.
    static float KeptShare(const std::string& gamePackName);

    /// How often it was asked to cancel or abort. What was queued for it before the last time is void.
    int Cancellations() const { return cancellations; }

    Event<void(Ref<GameDownloader>)> OnUpdate; ///< At every change of the state or the progress.
    Event<void(Ref<GameDownloader>)> OnDone;
    Event<void(Ref<GameDownloader>, emErrorCode, std::string)> OnError;

    std::string GamePackName; ///< Set by each start. Writing it does not redirect a run.

private:
    void OnDisable() override { InterruptIfStranded(*this); }
    void OnDestroy() override { InterruptIfStranded(*this); }

    void RaiseUpdate() override { Notify(OnUpdate, this); }
    void RaiseDone() override { Notify(OnDone, this); }
    void RaiseError(emErrorCode code, const std::string& message) override { Notify(OnError, this, code, message); }
    std::string DownloadCachePath() const override;
    UpdatePlan Compare(const GameManifests& installed, const GameManifests& offered) const override;
    void RemoveCache() override;

    bool Start(std::vector<std::string>& url_group, const std::string& gamePackName, Goal goal);
    void CallOff(Step ending);

    bool download = false;
    int cancellations = 0;
};
