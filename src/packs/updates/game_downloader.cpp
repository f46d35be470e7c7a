/*
 * Lets scripts download one game's packs, or only check their size, and follow the run. Both ways
 * in meet in `Start`, which refuses when no run can begin and otherwise hands over to the base
 * class. The step and values kept there are turned here into a state and an overall share.
 * `KeptShare` needs no run: it reads the cached manifests and the files on disk.
 */
#include "packs/updates/game_downloader.h"

#include "packs/files/compress.h"
#include "packs/files/download_cache.h"
#include "packs/files/pack_layout.h"
#include "packs/transfer/download_content.h"
#include "platform/base/files.h"
#include "platform/base/maths.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

void GameDownloader::Describe(Registry& types)
{
    types.Enum<emState>("GameDownloader.emState", {{"None", emState::None},
                                                   {"VerifyURL", emState::VerifyURL},
                                                   {"DownloadManifeset", emState::DownloadManifeset},
                                                   {"DownloadAssetBundle", emState::DownloadAssetBundle},
                                                   {"CopyCacheFile", emState::CopyCacheFile},
                                                   {"Dispose", emState::Dispose},
                                                   {"Completed", emState::Completed},
                                                   {"Failed", emState::Failed},
                                                   {"Cancel", emState::Cancel},
                                                   {"Abort", emState::Abort},
                                                   {"Max", emState::Max}});

    DescribeRun<GameDownloader>(types.Class<GameDownloader, Component>("GameDownloader"))
        .Event("OnError", &GameDownloader::OnError)
        .Field("GamePackName", &GameDownloader::GamePackName)
        .Field("TotalSize", &GameDownloader::TotalSize)
        .NotSaved()
        .Property("IsDownload", &GameDownloader::IsDownload)
        .Property("CurrentStateProgress", &GameDownloader::CurrentStateProgress)
        .Property("CurrentProgress", &GameDownloader::CurrentProgress)
        .Method("StartDownload", &GameDownloader::StartDownload)
        .Method("StartCheckDownloadSize", &GameDownloader::StartCheckDownloadSize)
        .Method("CancelDownload", &GameDownloader::CancelDownload)
        .Method("AbortDownload", &GameDownloader::AbortDownload)
        .Method("Reset", &GameDownloader::Reset)
        .Static("KeptShare", &GameDownloader::KeptShare);
}

// In these formats {0} is the download URL and {1} the file name, but `packsFailed` is given the
// URL alone, so {1} there would throw.
GameDownloader::GameDownloader()
    : GameUpdateRun({.noUrlWarning = "",
                     .noUrl = "Empty URL",
                     .manifestFailed = "{0}{1} download failed!",
                     .packsFailed = "{0} failed!"},
                    {.manifestOrder = {Common::RESOURCES_MANIFEST_FILE_NAME, Common::MAIN_MANIFEST_FILE_NAME},
                     .sizeLabel = "GetTotalDownloadSize:",
                     .logsCopies = true,
                     .leavesOutMainAppPacks = true})
{}

bool GameDownloader::StartDownload(std::vector<std::string>& url_group, const std::string& gamePackName)
{
    return Start(url_group, gamePackName, Goal::Update);
}

bool GameDownloader::StartCheckDownloadSize(std::vector<std::string>& url_group, const std::string& gamePackName)
{
    return Start(url_group, gamePackName, Goal::SizeCheck);
}

bool GameDownloader::Start(std::vector<std::string>& url_group, const std::string& gamePackName, Goal goal)
{
    if (!CanStartOn(*this))
        return false;

    // Changed only after the check, so a refused call leaves a running download's name and goal
    // alone.
    GamePackName = gamePackName;
    download = goal == Goal::Update;
    Begin(*this, url_group, gamePackName, goal);
    return true;
}

void GameDownloader::CallOff(Step ending)
{
    // Counted even when no run is left to interrupt, and before listeners hear of the end.
    ++cancellations;
    Interrupt(ending);
}

void GameDownloader::Reset()
{
    // `Clear` ignores a run that is not done, so a running one is cancelled first.
    if (IsRunning())
        CancelDownload();
    // False again if a listener of the end has already started a new run, whose flag must stay.
    if (IsDone())
        download = false;
    Clear();
}

// `None` is 0 and would give -1, so it is raised to 0; `Initialize` also gives 0, and `VerifyURL`
// goes from 2 to 1.
GameDownloader::emState GameDownloader::CurrentState() const
{
    // The same steps without `Initialize`.
    return static_cast<emState>(std::max(static_cast<int>(CurrentStep()) - 1, 0));
}

float GameDownloader::CurrentStateProgress() const
{
    // The total is 0 when a step has just begun, and must not be divided by.
    return CurrentStateTotalValue() > 0 ? Clamp01(CurrentStateCompleteValue() / CurrentStateTotalValue()) : 0;
}

float GameDownloader::CurrentProgress() const
{
    // Half the packs give 0.4, half the copying 0.85. Clean-up ends at 0.95, and a failed or
    // cancelled run falls back to 0.
    switch (CurrentState())
    {
    case emState::DownloadAssetBundle: return 0.8f * CurrentStateProgress();
    case emState::CopyCacheFile: return 0.8f + 0.1f * CurrentStateProgress();
    case emState::Dispose: return 0.9f + 0.05f * CurrentStateProgress();
    case emState::Completed: return 1;
    default: return 0;
    }
}

float GameDownloader::KeptShare(const std::string& gamePackName)
{
    const std::string cacheFolder = Common::CACHE_PATH() + "/" + gamePackName;
    const std::string gameFolder = Common::PATH() + "/" + gamePackName;
    GameManifests offered;
    try
    {
        RequireGameName(gamePackName);
        offered = GameManifests::Load(cacheFolder);
        // Zero without complete cached manifests, and also once the game is installed, as only a
        // first install is measured.
        if (!offered.AreComplete() || GameManifests::Load(gameFolder).AreComplete())
            return 0;
        // Has to pass before the names are made into paths below.
        RequirePackNames(offered.packs->PackNames());
    }
    catch (const Failure&)
    {
        return 0; // Nothing of such names is ever fetched.
    }

    const auto finished = New<DownloadCache>();
    finished->Load(cacheFolder + "/" + Common::DOWNLOADCACHE_FILE_NAME);
    std::int64_t total = 0, kept = 0;
    for (const std::string& name : offered.packs->PackNames())
    {
        const auto pack = offered.resources->Find(name);
        // Skipped packs count in neither sum, so the share can still reach 1.
        if (!pack || (Contains(name, Common::MAINAPP) && gamePackName != Common::MAINAPP))
            continue;

        const std::int64_t size = pack->IsCompress ? pack->CompressSize : pack->Size;
        const std::string file = pack->IsCompress ? Compress::GetCompressFileName(name) : name;
        total += size;
        // A recorded hash that matches counts in full; otherwise the partial file does, up to the
        // pack's size. Packs of 100 and 300, the first finished and 50 kept of the second, give
        // 150 / 400 = 0.375.
        kept += finished->GetHash(name) == offered.packs->HashOf(name)
                    ? size
                    : std::min(size, DownloadContent::KeptSize(gameFolder + "/" + file));
    }
    return total > 0 ? static_cast<float>(kept) / static_cast<float>(total) : 0;
}

std::string GameDownloader::DownloadCachePath() const
{
    return CacheFolder() + "/" + Common::DOWNLOADCACHE_FILE_NAME;
}

// `newer` must have its pack manifest loaded, since a first install takes the names straight from
// it.
UpdatePlan GameDownloader::Compare(const GameManifests& installed, const GameManifests& newer) const
{
    // A first install takes every pack.
    return installed.AreComplete() ? GameUpdateRun::Compare(installed, newer)
                                   : UpdatePlan{.download_files = newer.packs->PackNames()};
}

// Takes the record at `DownloadCachePath` along, as it lies in this folder.
void GameDownloader::RemoveCache()
{
    RemoveFolder(CacheFolder());
}
