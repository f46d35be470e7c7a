#pragma once

#include "core/mono_singleton.h"
#include "packs/updates/game_downloader.h"

/// Queues the downloads and size checks of sub-games, looks at the queue once a second, and forwards the events of
/// every downloader. The tasks of one game run one after the other.
class GameDownloaderManager final : public MonoSingleton<GameDownloaderManager>
{
public:
    static void Describe(Registry& types);

    /// A finished download keeps its place until the queue removes its downloader.
    static constexpr int MAX_WORKER = 5;

    /// Both cancel a run of that game that is under way.
    void StartDownload(std::vector<std::string> url_group, const std::string& gamePackName);
    void StartCheckDownloadSize(std::vector<std::string> url_group, const std::string& gamePackName);

    /// Both also drop the game's queued tasks.
    void CancelDownload(const std::string& gamePackName) { DownloaderToCallOff(gamePackName)->CancelDownload(); }
    void AbortDownload(const std::string& gamePackName) { DownloaderToCallOff(gamePackName)->AbortDownload(); }

    /// Null before the game's first task, and once the queue has removed its finished downloader.
    Ref<GameDownloader> GetDownloader(std::string_view gamePackName) const;

    Event<void(Ref<GameDownloader>)> OnUpdate;
    Event<void(Ref<GameDownloader>)> OnDone;
    Event<void(Ref<GameDownloader>, emErrorCode, std::string)> OnError;

private:
    struct TaskInfo
    {
        std::vector<std::string> url_group;
        std::string gamePackName;
        bool isCheckDownloadSize = false;
        Ref<GameDownloader> downloader;
        int cancellations = 0; ///< Of the downloader when the task was queued.

        bool IsVoid() const { return !downloader || downloader->Cancellations() != cancellations; }
    };

    void OnEnable() override;
    void OnDestroy() override;

    void ForwardUpdate(const Ref<GameDownloader>& downloader) { Notify(OnUpdate, downloader); }
    void ForwardDone(const Ref<GameDownloader>& downloader) { Notify(OnDone, downloader); }
    void ForwardError(const Ref<GameDownloader>& downloader, emErrorCode code, const std::string& message);

    Ref<GameDownloader> CreateDownloader(const std::string& gamePackName);
    Ref<GameDownloader> DownloaderToCallOff(const std::string& gamePackName);
    void AddTask(std::vector<std::string> url_group, const std::string& gamePackName, bool isCheckDownloadSize);
    bool HasTaskFor(const Ref<GameDownloader>& downloader) const;

    void KeepQueueRunning();
    Routine CheckTasks();
    void StartTasks(int freePlaces);
    void RemoveOneFinishedDownloader();

    OrderedMap<Ref<GameDownloader>> _downloaders;
    std::vector<TaskInfo> _taksQueue;
    Routine queueRoutine;
};
