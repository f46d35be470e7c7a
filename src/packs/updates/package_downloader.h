#pragma once

#include "packs/updates/download_run.h"
#include "platform/base/log.h"

/// Fetches the packs that the main app's installed manifest lists and its folder lacks.
class PackageDownloader final : public Component, public DownloadRun
{
public:
    static void Describe(Registry& types);

    enum class emState
    {
        None,
        VerifyURL,
        DownloadAssetBundle,
        Completed,
        Failed,
        Cancel,
        Abort,
        Max,
    };

    PackageDownloader() : DownloadRun(Wording()) {}

    /// The first entry of `pack_list` names the game folder that takes the packs. False, changing nothing, during a
    /// run or until the main app's packs are ready. Otherwise `url_group` is rewritten into download URLs.
    bool StartDownload(std::vector<std::string>& url_group, const std::optional<std::vector<std::string>>& pack_list);

    void CancelDownload() { Interrupt(Step::Cancel); }
    void AbortDownload() { Interrupt(Step::Abort); }

    emState CurrentState() const;

    Event<void(Ref<PackageDownloader>)> OnUpdate; ///< At every change of the state or the progress.
    Event<void(Ref<PackageDownloader>)> OnDone;

private:
    void OnDisable() override { InterruptIfStranded(*this); }
    void OnDestroy() override { InterruptIfStranded(*this); }

    void RaiseUpdate() override { Notify(OnUpdate, this); }
    void RaiseDone() override { Notify(OnDone, this); }

    Routine Downloading(std::string folderName);
    Routine StartDownloadPack(std::string folderName);
};
