#include "packs/updates/game_update_run.h"

#include "packs/files/compress.h"
#include "packs/files/download_cache.h"
#include "packs/files/pack_layout.h"
#include "packs/files/update_journal.h"
#include "packs/transfer/download_content.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/state.h"

#include <algorithm>
#include <unordered_set>

namespace
{
using NameSet = std::unordered_set<std::string>;

bool IsManifestName(std::string_view name)
{
    return name == Common::MAIN_MANIFEST_FILE_NAME || name == Common::RESOURCES_MANIFEST_FILE_NAME;
}

} // namespace

void GameUpdateRun::Begin(Component& host, std::vector<std::string>& url_group, const std::string& gameName, Goal goal)
{
    const std::optional<GameRelease> found = State<ReleaseCatalogue>().Find(gameName);
    game = gameName;
    release = found.value_or(GameRelease());

    for (std::string& url : url_group)
        if (found && !url.empty())
            url = ReleaseFolderUrl(url, game, release);
    DownloadRun::Begin(host, found ? url_group : std::vector<std::string>(), Steps(goal));
}

std::string GameUpdateRun::GameFolder() const
{
    return Common::PATH() + "/" + game;
}

std::string GameUpdateRun::CacheFolder() const
{
    return Common::CACHE_PATH() + "/" + game;
}

UpdatePlan GameUpdateRun::Compare(const GameManifests& installed, const GameManifests& newer) const
{
    return CompareAssetBundleDifference(installed, newer, GameFolder());
}

Routine GameUpdateRun::Steps(Goal goal)
{
    co_await Prepare();
    co_await Perform(Step::VerifyURL, StartVerifyURL());
    co_await Perform(Step::DownloadMainConfig, StartDownloadMainConfig());
    if (goal == Goal::SizeCheck)
        co_await Perform(Step::DownloadMainConfig, GetTotalUpdateSize());
    else
    {
        co_await Perform(Step::UpdateAssetBundle, StartUpdateAssetBundle());
        co_await Perform(Step::CopyCacheFile, StartCopyCacheFile());
    }
    co_await Perform(Step::Dispose, StartDispose());
}

Routine GameUpdateRun::StartVerifyURL()
{
    RequireGameName(game);
    co_await DownloadRun::StartVerifyURL();
    co_await TakeTurnOn(game);
}

Routine GameUpdateRun::StartDownloadMainConfig()
{
    const auto& names = habits.manifestOrder;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const bool ofPacks = names[i] == std::string_view(Common::MAIN_MANIFEST_FILE_NAME);
        co_await FetchManifest(CacheFolder(), names[i],
                               ofPacks ? release.md5_AssetBundle : release.md5_ResourcesManifest_cfg);
        co_await UpdateCompleteValue(i, names.size());
    }
    co_await NextFrame();
}

Routine GameUpdateRun::GetTotalUpdateSize()
{
    co_await MakePlan();
    TotalSize = TransferSizeOf(plan.download_files, *offered.resources);
    Log::Message(fmt::format("{}{}", habits.sizeLabel, TotalSize));
    co_await NextFrame();
}

Routine GameUpdateRun::StartUpdateAssetBundle()
{
    co_await MakePlan();
    if (habits.leavesOutMainAppPacks && game != Common::MAINAPP)
        std::erase_if(plan.download_files, [](const std::string& name) { return Contains(name, Common::MAINAPP); });
    std::vector<std::string> touched = plan.download_files;
    touched.insert(touched.end(), plan.delete_files.begin(), plan.delete_files.end());
    UpdateJournal(game).AddPacks(touched);

    if (plan.download_files.empty())
        Log::Message("local files are right, no need to download again");
    else
    {
        Log::Message(fmt::format("--> download_files count: {}", plan.download_files.size()));
        co_await FetchPacks(GameFolder(), plan.download_files, offered.resources, offered.packs);
    }

    for (const std::string& name : plan.delete_files)
        if (const std::string file = GameFolder() + "/" + name; FileExists(file))
        {
            UpdateJournal(game).MarkMixed();
            RemoveFile(file);
            co_await NextFrame();
        }
    RemovePartialFiles();
}

Routine GameUpdateRun::StartCopyCacheFile()
{
    // The pack manifest goes last: until it is replaced, the next run still sees an unfinished update.
    const std::array<const char*, 2> names{Common::RESOURCES_MANIFEST_FILE_NAME, Common::MAIN_MANIFEST_FILE_NAME};
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        const std::string from = CacheFolder() + "/" + names[i], to = GameFolder() + "/" + names[i];
        if (habits.logsCopies)
            Log::Message(fmt::format("<color=blue>COPY:</color>\n{0}\n=>\n{1}", from, to));
        co_await UpdateCompleteValue(i, names.size());

        // Unlike a copy, a move leaves no stray file when the process dies in the middle of it.
        MoveFile(from, to);
        co_await NextFrame();
    }
    UpdateJournal(game).Forget();
}

Routine GameUpdateRun::StartDispose()
{
    co_await UpdateCompleteValue(0, 1);

    // The run's outcome is settled by now, and a cache that is left over does no harm.
    Guarded([this] { IsFailed() ? SaveDownloadCacheData() : RemoveCache(); });
    co_await Conclude();

    co_await UpdateCompleteValue(1, 1);
    co_await NextFrame();
}

Routine GameUpdateRun::MakePlan()
{
    co_await UpdateCompleteValue(0, 0);
    LoadOfferedManifests();

    const GameManifests installed = GameManifests::Load(GameFolder());
    installedPacks = installed.packs;
    plan = Compare(installed, offered);
    // A first install that failed keeps its finished packs as much as an update does.
    std::vector<std::string> perhapsRight = CachedPacks();
    std::ranges::move(AddDoubtfulPacks(installed), std::back_inserter(perhapsRight));

    // A manifest may list the manifests, which have a step of their own.
    std::erase_if(plan.download_files, IsManifestName);
    std::erase_if(plan.delete_files, IsManifestName);
    RequireSafePackNames();
    co_await SkipWhereAlreadyRight(std::move(perhapsRight));
}

void GameUpdateRun::LoadOfferedManifests()
{
    offered = GameManifests::Load(CacheFolder());
    if (!offered.packs)
        throw Failure(emErrorCode::LoadNewMainManifestFailed, "Can't find new version MainManifest!");
    if (!offered.resources)
        throw Failure(emErrorCode::LoadNewResourcesManiFestFailed);

    // Taken at its word, such a release would delete every installed pack and leave a game that cannot start.
    std::vector<std::string> described;
    for (const auto& [key, pack] : offered.resources->Data->AssetBundles)
        described.push_back(key);
    for (std::vector<std::string> listed : {offered.packs->PackNames(), described})
        if (std::erase_if(listed, IsManifestName); listed.empty())
            throw Failure(emErrorCode::LoadNewMainManifestFailed,
                          fmt::format("The release of {} lists no packs.", game));
}

void GameUpdateRun::RequireSafePackNames() const
{
    std::vector<std::string> described;
    for (const auto& [key, pack] : offered.resources->Data->AssetBundles)
        described.push_back(pack->AssetBundleName.empty() ? key : pack->AssetBundleName);
    std::erase_if(described, IsManifestName);

    for (const auto& names : {offered.packs->PackNames(), described, plan.download_files, plan.delete_files})
        RequirePackNames(names);
}

/// Those of which the installed manifests cannot tell what their files hold.
std::set<std::string> GameUpdateRun::DoubtfulPacks(const GameManifests& installed) const
{
    const UpdateJournal journal(game);
    std::set<std::string> names(journal.Packs().begin(), journal.Packs().end());

    // A first-run copy puts the manifests first, and is not taken up again once a newer version is installed.
    if (installed.packs && journal.IsCopying())
        for (const std::string& name : installed.packs->PackNames())
            if (const auto pack = offered.resources->Find(name);
                (pack && pack->IsNative) || FileExists(GameFolder() + "/" + name))
                names.insert(name);
    return names;
}

/// Answers the downloads that it added to the plan.
std::vector<std::string> GameUpdateRun::AddDoubtfulPacks(const GameManifests& installed)
{
    const NameSet planned(plan.download_files.begin(), plan.download_files.end());
    std::vector<std::string> added;
    for (const std::string& name : DoubtfulPacks(installed))
    {
        const bool wasInstalled = installed.packs && installed.packs->packs.Contains(name);
        if (!offered.packs->packs.Contains(name))
            plan.delete_files.push_back(name);
        else if (!planned.contains(name) && (wasInstalled || FileExists(GameFolder() + "/" + name)))
            added.push_back(name);
    }
    std::ranges::copy(added, std::back_inserter(plan.download_files));
    return added;
}

/// The planned downloads that the download cache calls complete.
std::vector<std::string> GameUpdateRun::CachedPacks() const
{
    const auto cache = New<DownloadCache>();
    cache->Load(DownloadCachePath());

    std::vector<std::string> packs;
    for (const std::string& name : plan.download_files)
        if (cache->GetHash(name) == offered.packs->HashOf(name))
            packs.push_back(name);
    return packs;
}

/// Only the files can tell: the cache outlives runs that were killed, and the updater's is shared by all games.
Routine GameUpdateRun::SkipWhereAlreadyRight(std::vector<std::string> packs)
{
    if (packs.empty())
        co_return;

    StringMap<std::string> hashes;
    for (const std::string& name : packs)
        hashes[name] = offered.packs->HashOf(name);

    BackgroundJob<NameSet> check(std::bind_front(MatchingFiles, GameFolder(), std::move(hashes)));
    while (!check.IsDone())
        co_await NextFrame();

    const NameSet right = check.Take();
    std::erase_if(plan.download_files, [&](const std::string& name) { return right.contains(name); });
}

/// Earlier runs may have begun files that this one did not need. Those of packs that the release still offers keep
/// their bytes for a later run to resume from.
void GameUpdateRun::RemovePartialFiles() const
{
    NameSet offeredFiles;
    for (const std::string& name : offered.packs->PackNames())
    {
        const auto pack = offered.resources->Find(name);
        offeredFiles.insert(pack && pack->IsCompress ? Compress::GetCompressFileName(name) : name);
    }

    const std::string_view partial = DownloadContent::TEMP_EXTENSION_NAME;
    for (const std::string& name : ListFilesRecursively(GameFolder()))
        if (name.ends_with(partial) && !offeredFiles.contains(name.substr(0, name.size() - partial.size())))
            RemoveFile(GameFolder() + "/" + name);
}

void GameUpdateRun::NoteFetched(const std::vector<std::string>& packs)
{
    // A pack that the installed version does not list leaves that version as it was.
    if (installedPacks &&
        std::ranges::any_of(packs, [&](const std::string& name) { return installedPacks->packs.Contains(name); }))
        UpdateJournal(game).MarkMixed();
    RecordInDownloadCache(packs);
}

void GameUpdateRun::SaveDownloadCacheData() const
{
    RecordInDownloadCache(FetchedPacks());
}

void GameUpdateRun::RecordInDownloadCache(const std::vector<std::string>& packs) const
{
    if (packs.empty())
        return;

    const auto cache = New<DownloadCache>();
    cache->Load(DownloadCachePath());
    for (const std::string& name : packs)
    {
        const auto entry = New<DownloadCacheData::AssetBundle>();
        entry->AssetBundleName = name;
        entry->Hash = offered.packs->HashOf(name);
        if (!cache->IsExist(name))
            Log::Message(fmt::format("{} - Cache Add:{}", cache->Data->AssetBundles.size(), name));
        cache->Data->AssetBundles[name] = entry;
    }
    cache->Save(DownloadCachePath());
}
