#include "packs/updates/updater.h"

#include "packs/loading/asset_bundle_manager.h"
#include "packs/updates/game_downloader.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"

#include <set>

namespace
{
struct UpdaterStatics
{
    std::string GamePackName; ///< Set by each start. Writing it does not redirect a run.
};

std::set<std::string> GamesBeingDownloaded()
{
    std::set<std::string> games;
    for (const Ref<EngineObject>& object : LiveObjects())
        if (const auto downloader = object.As<GameDownloader>(); downloader && downloader->IsRunning())
            games.insert(downloader->Game());
    return games;
}
} // namespace

void Updater::Describe(Registry& types)
{
    types.Enum<emState>("Updater.emState", {{"None", emState::None},
                                            {"Initialize", emState::Initialize},
                                            {"VerifyURL", emState::VerifyURL},
                                            {"DownloadMainConfig", emState::DownloadMainConfig},
                                            {"UpdateAssetBundle", emState::UpdateAssetBundle},
                                            {"CopyCacheFile", emState::CopyCacheFile},
                                            {"Dispose", emState::Dispose},
                                            {"Completed", emState::Completed},
                                            {"Failed", emState::Failed},
                                            {"Cancel", emState::Cancel},
                                            {"Abort", emState::Abort},
                                            {"Max", emState::Max}});

    DescribeRun<Updater>(DescribeSingleton(types.Class<Updater, SingletonComponent>("Updater")))
        .StaticField("GamePackName", &UpdaterStatics::GamePackName)
        .Field("TotalSize", &Updater::TotalSize)
        .NotSaved()
        .Method("StartUpdate", &Updater::StartUpdate)
        .Method("StartCheckUpdateSize", &Updater::StartCheckUpdateSize)
        .Method("CancelUpdate", &Updater::CancelUpdate)
        .Method("AbortUpdate", &Updater::AbortUpdate);
}

Updater::Updater()
    : GameUpdateRun({}, {.manifestOrder = Common::MAIN_CONFIG_NAME_ARRAY, .sizeLabel = "GetTotalUpdateSize:"})
{}

bool Updater::StartUpdate(std::vector<std::string>& url_group, const std::string& gameName)
{
    return Start(url_group, gameName, Goal::Update);
}

bool Updater::StartCheckUpdateSize(std::vector<std::string>& url_group, const std::string& gameName)
{
    return Start(url_group, gameName, Goal::SizeCheck);
}

bool Updater::Start(std::vector<std::string>& url_group, const std::string& gameName, Goal goal)
{
    if (!AssetBundleManager::Instance()->IsReady() || !CanStartOn(*this))
        return false;

    State<UpdaterStatics>().GamePackName = gameName;
    Begin(*this, url_group, gameName, goal);
    return true;
}

void Updater::OnDestroy()
{
    MonoSingleton::OnDestroy();
    InterruptIfStranded(*this);
}

Routine Updater::StartInitialize()
{
    co_await UpdateCompleteValue(0, 1);
    CreateFolder(Common::CACHE_PATH());
    co_await UpdateCompleteValue(1, 1);
    co_await NextFrame();
}

Routine Updater::Conclude()
{
    if (!IsFailed())
        AssetBundleManager::Instance()->Relaunch();
    while (!AssetBundleManager::Instance()->WaitForLaunch())
        co_await NextFrame();
}

std::string Updater::DownloadCachePath() const
{
    return Common::DOWNLOADCACHE_FILE_PATH();
}

void Updater::RemoveCache()
{
    const std::string cache = Common::CACHE_PATH();
    const std::set<std::string> spared = GamesBeingDownloaded();
    if (spared.empty())
        return RemoveFolder(cache);

    RemoveFile(DownloadCachePath());
    for (const std::string& name : ListFolders(cache))
        if (!spared.contains(name))
            RemoveFolder(cache + "/" + name);
}
