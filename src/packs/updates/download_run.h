#pragma once

#include "packs/transfer/asset_bundle_downloader.h"
#include "packs/transfer/file_download.h"
#include "platform/scene/component.h"

/// The step machine of a component that downloads: its state and progress, the steps that all such components have,
/// and the promise that every run ends with `IsDone` and one `OnDone`, whatever fails and whatever a listener does.
class DownloadRun
{
public:
    /// In the order of a run. Scripts see these through each component's own enumeration.
    enum class Step
    {
        None,
        Initialize,
        VerifyURL,
        DownloadMainConfig,
        UpdateAssetBundle,
        CopyCacheFile,
        Dispose,
        Completed,
        Failed,
        Cancel,
        Abort,
        Max,
    };

    bool IsRunning() const { return step != Step::None && step < Step::Completed; }
    bool IsDone() const { return done; }
    bool IsFailed() const { return errorCode != emErrorCode::None; }

    /// Whether the run failed at a transfer that never heard from the server: most likely there is no connection.
    bool IsUnreachable() const { return unreachable; }

    /// The first error of the run.
    emErrorCode ErrorCode() const { return errorCode; }

    /// Bytes while packs are fetched, files while manifests are, and else 0 or 1 of 1.
    float CurrentStateCompleteValue() const { return completeValue; }
    float CurrentStateTotalValue() const { return totalValue; }

protected:
    /// The texts in which the components differ, as formats of the download URL and a file name.
    struct Wording
    {
        std::string_view noUrlWarning = "Can't find valid Resources URL";
        std::string_view noUrl;
        std::string_view manifestFailed = "{1} download failed!";
        std::string_view packsFailed;
    };

    /// Thrown by a step to fail the run.
    struct Failure : ::Error
    {
        explicit Failure(emErrorCode code, const std::string& message = {}) : ::Error(message), code(code) {}

        emErrorCode code;
    };

    /// The result of whatever calls listeners. They may end the run, so a routine awaits this before it goes on.
    struct [[nodiscard]] Checkpoint : Ref<Waitable>
    {};

    explicit DownloadRun(Wording wording) : wording(wording) {}
    virtual ~DownloadRun() = default;

    /// Adds what all the components have to the description of `T`.
    template <class T, class Builder>
    static Builder DescribeRun(Builder type)
    {
        return type.Event("OnUpdate", &T::OnUpdate)
            .Event("OnDone", &T::OnDone)
            .Property("CurrentState", &T::CurrentState)
            .Property("IsDone", &DownloadRun::IsDone)
            .Property("IsFailed", &DownloadRun::IsFailed)
            .Property("IsUnreachable", &DownloadRun::IsUnreachable)
            .Property("ErrorCode", &DownloadRun::ErrorCode)
            .Property("CurrentStateCompleteValue", &DownloadRun::CurrentStateCompleteValue)
            .Property("CurrentStateTotalValue", &DownloadRun::CurrentStateTotalValue);
    }

    virtual void RaiseUpdate() = 0;
    virtual void RaiseDone() = 0;
    virtual void RaiseError(emErrorCode, const std::string& /*message*/) {}

    Step CurrentStep() const { return step; }

    /// Whether no run is under way and `host` could carry one.
    bool CanStartOn(const Component& host) const;

    /// `url_group` holds complete download URLs.
    void Begin(Component& host, const std::vector<std::string>& url_group, Routine steps);

    /// Ends the run as `Cancel` or `Abort`. Nothing once it has ended.
    void Interrupt(Step ending);

    /// For `OnDisable` and `OnDestroy`: a host that is switched off or destroyed can no longer carry the run.
    void InterruptIfStranded(const Component& host);

    /// Forgets a run that has ended.
    void Clear();

    /// Both fail the run with `InvalidPackageName` for a name that would lead out of the game's own folder.
    static void RequireGameName(const std::string& game);
    static void RequirePackNames(const std::vector<std::string>& packs);

    /// Waits until no other run works on the game's folders, and keeps the others out until this run ends.
    Routine TakeTurnOn(std::string game);

    /// Enters `next` and runs `work`, unless the run has failed and it is not the clean-up. Whatever `work` throws
    /// fails the run.
    Routine Perform(Step next, Routine work);

    Checkpoint UpdateCompleteValue(float current, float total);

    Routine StartVerifyURL();
    Routine FetchManifest(std::string folder, std::string name, std::string md5);
    Routine FetchPacks(std::string folder, std::vector<std::string> packs, Ref<ResourcesManifest> resources,
                       Ref<PackManifest> hashes);

    /// The packs that this run has installed.
    const std::vector<std::string>& FetchedPacks() const { return fetchedPacks; }

    /// Told of the packs of `FetchPacks` as they arrive, whatever ends the run later.
    virtual void NoteFetched(const std::vector<std::string>& /*packs*/) {}

private:
    Routine RunToItsEnd(Routine steps);
    Checkpoint UpdateState(Step next);
    Checkpoint Error(emErrorCode code, const std::string& message);
    void TakeFetchedPacks();
    void Done(Step ending);

    Wording wording;
    Routine routine;
    Step step = Step::None;
    bool done = false, unreachable = false;
    emErrorCode errorCode = emErrorCode::None;
    float completeValue = 0, totalValue = 0;

    std::string current_url_;
    std::vector<std::string> fetchedPacks;
    std::shared_ptr<void> turn; ///< Lives while this run has a game's folders to itself.

    // Kept after they end: the end may come from a listener of the log, inside one of their own calls.
    Ref<FileDownload> file_download_;
    Ref<AssetBundleDownloader> ab_download_;
};
