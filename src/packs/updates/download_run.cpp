#include "packs/updates/download_run.h"

#include "packs/files/compress.h"
#include "packs/files/pack_layout.h"
#include "packs/transfer/download_content.h"
#include "packs/transfer/url_verifier.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/state.h"
#include "platform/reflect/type_info.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
struct Turns
{
    StringMap<std::weak_ptr<void>> byGame;
};

/// The code for a failure that names none itself, such as a disk that is full.
emErrorCode ErrorCodeOf(DownloadRun::Step step)
{
    return step == DownloadRun::Step::UpdateAssetBundle ? emErrorCode::DownloadAssetBundleFailed
                                                        : emErrorCode::DownloadMainConfigFileFailed;
}

/// Whether the client makes a file or folder of this name itself, where a pack of that name could take its place: a
/// partial or compressed file of another pack, a side file, the download cache. The manifests themselves, which a
/// manifest may list, are left out of the packs before this.
bool IsOwnName(std::string_view pack)
{
    // The client takes a name that holds the compressed extension anywhere for a compressed one.
    const std::string name = ToLower(pack);
    if (name.ends_with(DownloadContent::TEMP_EXTENSION_NAME) || Contains(name, Compress::EXTENSION))
        return true;

    std::vector<std::string> own;
    for (const char* file :
         {Common::RESOURCES_PACKAGE_FILE_NAME, Common::DOWNLOADCACHE_FILE_NAME, Common::CACHE_FOLDER_NAME})
        own.push_back(ToLower(file));
    return std::ranges::any_of(Split(name, "/"),
                               [&](const std::string& step) { return std::ranges::count(own, step); });
}

bool IsSafePackName(const std::string& pack)
{
    return IsSafeName(pack) && !IsOwnName(pack);
}

bool CanRunRoutines(const Component& host)
{
    return !host.IsDying() && host.Owner().ActiveInHierarchy();
}
} // namespace

bool DownloadRun::CanStartOn(const Component& host) const
{
    return (step == Step::None || done) && CanRunRoutines(host);
}

void DownloadRun::Begin(Component& host, const std::vector<std::string>& url_group, Routine steps)
{
    Clear();
    current_url_ = URLVerifier::Choose(url_group);
    routine = RunToItsEnd(std::move(steps));
    host.StartRoutine(routine);
}

void DownloadRun::Interrupt(Step ending)
{
    if (step >= Step::Completed)
        return;

    // Set first: the transfers log their end, and a listener of the log could come back here.
    step = ending;
    routine.Stop();
    if (file_download_)
        ending == Step::Cancel ? file_download_->Cancel() : file_download_->Abort();
    if (ab_download_)
    {
        ending == Step::Cancel ? ab_download_->Cancel() : ab_download_->Abort();
        TakeFetchedPacks();
    }
    Done(ending);
}

void DownloadRun::InterruptIfStranded(const Component& host)
{
    if (IsRunning() && !CanRunRoutines(host))
        Interrupt(Step::Cancel);
}

void DownloadRun::Clear()
{
    if (!done)
        return;

    step = Step::None;
    done = false;
    errorCode = emErrorCode::None;
    unreachable = false;
    completeValue = totalValue = 0;
    fetchedPacks.clear();
}

void DownloadRun::RequireGameName(const std::string& game)
{
    if (!IsSafeName(game) || Contains(game, "/") || ToLower(game) == ToLower(Common::CACHE_FOLDER_NAME))
        throw Failure(emErrorCode::InvalidPackageName, game);
}

void DownloadRun::RequirePackNames(const std::vector<std::string>& packs)
{
    if (const auto unsafe = std::ranges::find_if_not(packs, IsSafePackName); unsafe != packs.end())
        throw Failure(emErrorCode::InvalidPackageName, *unsafe);
}

Routine DownloadRun::TakeTurnOn(std::string game)
{
    while (!State<Turns>().byGame[game].expired())
        co_await NextFrame();
    State<Turns>().byGame[game] = turn = std::make_shared<bool>();
}

Routine DownloadRun::RunToItsEnd(Routine steps)
{
    co_await steps;
    Done(IsFailed() ? Step::Failed : Step::Completed);
}

void DownloadRun::Done(Step ending)
{
    routine = {};
    turn.reset();
    step = ending;
    RaiseUpdate();
    done = true;
    RaiseDone();
}

Routine DownloadRun::Perform(Step next, Routine work)
{
    if (next != step)
        co_await UpdateState(next);
    if (IsFailed() && next != Step::Dispose)
        co_return;

    std::optional<Failure> failure;
    try
    {
        co_await work;
    }
    catch (const Failure& named)
    {
        failure = named;
    }
    catch (const std::exception& other)
    {
        failure.emplace(ErrorCodeOf(next), other.what());
    }

    if (failure && !IsFailed())
        co_await Error(failure->code, failure->what());
}

DownloadRun::Checkpoint DownloadRun::UpdateState(Step next)
{
    // A listener sees the new step with none of its work done, not with the last step's values: an overall progress
    // never moves back.
    step = next;
    completeValue = totalValue = 0;
    RaiseUpdate();
    return {};
}

DownloadRun::Checkpoint DownloadRun::UpdateCompleteValue(float current, float total)
{
    completeValue = current;
    totalValue = total;
    RaiseUpdate();
    return {};
}

DownloadRun::Checkpoint DownloadRun::Error(emErrorCode code, const std::string& message)
{
    errorCode = code;
    Log::Error(fmt::format("{}{}{}", EnumeratorName(code), message.empty() ? "" : " - ", message));
    RaiseError(code, message);
    return {};
}

Routine DownloadRun::StartVerifyURL()
{
    co_await UpdateCompleteValue(0, 1);
    if (current_url_.empty())
    {
        if (!wording.noUrlWarning.empty())
            Log::Warning(wording.noUrlWarning);
        throw Failure(emErrorCode::InvalidURL, std::string(wording.noUrl));
    }
    co_await UpdateCompleteValue(1, 1);
    co_await NextFrame();
}

Routine DownloadRun::FetchManifest(std::string folder, std::string name, std::string md5)
{
    file_download_ = New<FileDownload>(current_url_, folder, name);
    file_download_->Start(md5);
    co_await file_download_;

    unreachable = NeverAnswered(file_download_->ErrorCode(), file_download_->TotalSize());
    if (file_download_->IsFailed())
        throw Failure(emErrorCode::DownloadMainConfigFileFailed,
                      fmt::format(fmt::runtime(wording.manifestFailed), current_url_, name));
}

Routine DownloadRun::FetchPacks(std::string folder, std::vector<std::string> packs, Ref<ResourcesManifest> resources,
                                Ref<PackManifest> hashes)
{
    ab_download_ = New<AssetBundleDownloader>(current_url_);
    ab_download_->Start(folder, packs, resources, hashes);
    for (bool ended = false; !ended;)
    {
        ended = ab_download_->IsDone();
        TakeFetchedPacks();
        co_await UpdateCompleteValue(ab_download_->CompletedSize(), ab_download_->TotalSize());
        co_await NextFrame();
    }

    unreachable = ab_download_->FirstFailureUnanswered();
    if (ab_download_->IsFailed())
        throw Failure(emErrorCode::DownloadAssetBundleFailed,
                      fmt::format(fmt::runtime(wording.packsFailed), current_url_));
}

void DownloadRun::TakeFetchedPacks()
{
    const std::vector<std::string>& complete = ab_download_->CompleteDownloads();
    if (complete.size() <= fetchedPacks.size())
        return;

    const std::vector<std::string> arrived(complete.begin() + std::ssize(fetchedPacks), complete.end());
    fetchedPacks = complete;
    // A record that cannot be written, as on a full disk, is logged, and the transfers go on.
    Guarded([&] { NoteFetched(arrived); });
}
