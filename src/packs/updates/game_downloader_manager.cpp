/*
 * Turns requests for sub-games into tasks and starts them from a single routine. A request finds
 * or creates the game's downloader, resets it and queues a task stamped with the downloader's
 * cancellation count; a later cancel or abort changes that count, which voids the task without a
 * search of the queue. Each pass of the routine starts what fits under MAX_WORKER, waits a second
 * and drops at most one finished downloader.
 */
#include "packs/updates/game_downloader_manager.h"

#include "platform/reflect/registry.h"

#include <algorithm>

void GameDownloaderManager::Describe(Registry& types)
{
    using Manager = GameDownloaderManager;
    DescribeSingleton(types.Class<Manager, SingletonComponent>("GameDownloaderManager"))
        .Constant("MAX_WORKER", MAX_WORKER)
        .Event("OnUpdate", &Manager::OnUpdate)
        .Event("OnDone", &Manager::OnDone)
        .Event("OnError", &Manager::OnError)
        .Internal("_downloaders", &Manager::_downloaders)
        .Method("StartDownload", &Manager::StartDownload)
        .Method("StartDownload",
                [](Manager& self, const std::string& url, const std::string& game) { self.StartDownload({url}, game); })
        .Method("StartCheckDownloadSize", &Manager::StartCheckDownloadSize)
        .Method("StartCheckDownloadSize", [](Manager& self, const std::string& url,
                                             const std::string& game) { self.StartCheckDownloadSize({url}, game); })
        .Method("CancelDownload", &Manager::CancelDownload)
        .Method("AbortDownload", &Manager::AbortDownload)
        .Method("GetDownloader", &Manager::GetDownloader);
}

void GameDownloaderManager::StartDownload(std::vector<std::string> url_group, const std::string& gamePackName)
{
    AddTask(std::move(url_group), gamePackName, false);
}

void GameDownloaderManager::StartCheckDownloadSize(std::vector<std::string> url_group, const std::string& gamePackName)
{
    AddTask(std::move(url_group), gamePackName, true);
}

Ref<GameDownloader> GameDownloaderManager::GetDownloader(std::string_view gamePackName) const
{
    // The map can hold an entry whose reference is empty. It counts as absent here, so
    // CreateDownloader puts a new downloader in its place.
    const Ref<GameDownloader>* downloader = _downloaders.Find(gamePackName);
    return downloader && *downloader ? *downloader : nullptr;
}

void GameDownloaderManager::OnEnable()
{
    if (!_taksQueue.empty())
        KeepQueueRunning();
}

void GameDownloaderManager::OnDestroy()
{
    MonoSingleton::OnDestroy();
    // Walks a copy, since listeners that hear of a cancellation could change the map during the
    // loop.
    for (const auto& [game, downloader] : OrderedMap(_downloaders))
        if (downloader)
            downloader->CancelDownload();
    _taksQueue.clear();
}

void GameDownloaderManager::ForwardError(const Ref<GameDownloader>& downloader, emErrorCode code,
                                         const std::string& message)
{
    Notify(OnError, downloader, code, message);
}

Ref<GameDownloader> GameDownloaderManager::CreateDownloader(const std::string& gamePackName)
{
    // An early return also keeps the handlers below subscribed once per downloader; a second
    // subscription would forward each event twice.
    if (const Ref<GameDownloader> existing = GetDownloader(gamePackName))
        return existing;

    const auto downloader = SceneObject::Create(gamePackName, GetTransform())->AddComponent<GameDownloader>();
    downloader->GamePackName = gamePackName;
    downloader->OnUpdate.Add({this, &GameDownloaderManager::ForwardUpdate});
    downloader->OnDone.Add({this, &GameDownloaderManager::ForwardDone});
    downloader->OnError.Add({this, &GameDownloaderManager::ForwardError});
    return _downloaders[gamePackName] = downloader;
}

// Creates a downloader if the game has none, because CancelDownload and AbortDownload use the
// result without a null check.
Ref<GameDownloader> GameDownloaderManager::DownloaderToCallOff(const std::string& gamePackName)
{
    // Between two of its tasks a downloader is done, and would not report the end of those that are dropped.
    const Ref<GameDownloader> downloader = CreateDownloader(gamePackName);
    if (downloader->IsDone() && HasTaskFor(downloader))
        downloader->Reset();
    return downloader;
}

void GameDownloaderManager::AddTask(std::vector<std::string> url_group, const std::string& gamePackName,
                                    bool isCheckDownloadSize)
{
    KeepQueueRunning();
    const Ref<GameDownloader> downloader = CreateDownloader(gamePackName);
    // The reset must come before the count is read below: it may cancel a run, and a task stamped
    // with the older count would be void from the start.
    downloader->Reset();
    _taksQueue.push_back(
        {std::move(url_group), gamePackName, isCheckDownloadSize, downloader, downloader->Cancellations()});
}

bool GameDownloaderManager::HasTaskFor(const Ref<GameDownloader>& downloader) const
{
    return std::ranges::any_of(_taksQueue,
                               [&](const TaskInfo& task) { return task.downloader == downloader && !task.IsVoid(); });
}

void GameDownloaderManager::KeepQueueRunning()
{
    if (!queueRoutine.IsRunning() && !IsDying())
        StartRoutine(queueRoutine = CheckTasks());
}

Routine GameDownloaderManager::CheckTasks()
{
    int downloads = 0;
    do
    {
        // IsDownload tells the kind of the last start, not whether it still runs, so a finished
        // download is counted until its entry is removed. With three such entries, 5 - 3 leaves
        // two free places.
        downloads =
            std::ranges::count_if(_downloaders, [](auto& entry) { return entry.second && entry.second->IsDownload(); });
        StartTasks(MAX_WORKER - downloads);
        co_await Seconds(1);
        RemoveOneFinishedDownloader();
    } while (downloads > 0 || !_taksQueue.empty());
}

void GameDownloaderManager::StartTasks(int freePlaces)
{
    // A start calls scripts, which may add tasks: those wait for the next look at the queue.
    const std::size_t count = _taksQueue.size();
    // The second bound matters when a script called by a start shrinks the queue, as OnDestroy
    // does by clearing it.
    for (std::size_t i = 0; i < count && i < _taksQueue.size(); ++i)
    {
        if (_taksQueue[i].IsVoid())
            continue;

        const Ref<GameDownloader> downloader = _taksQueue[i].downloader;
        // A downloader already counted as a download reuses its place. With five of them there are
        // 0 free places: a new game's task waits, even a size check, while a queued task of one of
        // the five starts as soon as that downloader stops running.
        const bool hasPlace = downloader->IsDownload();
        if (downloader->IsRunning() || (!hasPlace && freePlaces <= 0))
            continue;

        freePlaces -= !hasPlace;
        // Taken out before the start, because a script may add tasks and so move the vector's
        // storage. The blank left behind has no downloader, so it is void and the sweep after the
        // loop removes it.
        TaskInfo task = std::exchange(_taksQueue[i], {});
        if (task.isCheckDownloadSize)
            downloader->StartCheckDownloadSize(task.url_group, task.gamePackName);
        else
            downloader->StartDownload(task.url_group, task.gamePackName);
    }
    std::erase_if(_taksQueue, std::mem_fn(&TaskInfo::IsVoid));
}

void GameDownloaderManager::RemoveOneFinishedDownloader()
{
    // A finished downloader with a valid task stays, since that task still points to it. Entries
    // with an empty reference go too.
    const auto finished = std::ranges::find_if(_downloaders, [this](auto& entry) {
        return !entry.second || (entry.second->IsDone() && !HasTaskFor(entry.second));
    });
    if (finished == _downloaders.end())
        return;

    // Copied out first, as erasing ends the entry that the iterator points to.
    const auto [game, downloader] = *finished;
    _downloaders.Erase(game);
    if (downloader)
        Destroy(downloader->Owner());
}
