#pragma once

#include "packs/error_code.h"
#include "packs/files/resources_manifest.h"
#include "packs/transfer/http_asy_download.h"
#include "platform/assets/pack_manifest.h"

#include <deque>

/// Fetches a list of packs into a game's folder. A pack replaces the installed file only when it has unpacked and has
/// the hash that the pack manifest gives. A failed pack does not keep the others from being fetched.
class AssetBundleDownloader final : public Object
{
public:
    static void Describe(Registry& types);

    static constexpr int CONCURRENCE_DOWNLOAD_NUMBER = 1;

    /// The limit is this downloader's own: others fetch beside it.
    explicit AssetBundleDownloader(std::string url, int concurrence_download_number = CONCURRENCE_DOWNLOAD_NUMBER);

    /// Aborts the last list. False, with `ParameterError`, when a manifest is missing. `main_manifest` gives the
    /// digest that each pack must have.
    bool Start(std::string root, const std::vector<std::string>& assetbundles,
               Ref<ResourcesManifest> resources_manifest, Ref<PackManifest> main_manifest);

    /// Both end the list at once, as failed if a pack is left.
    void Cancel() { Stop(&HttpAsyDownload::Cancel); }
    void Abort() { Stop(&HttpAsyDownload::Abort); }

    const std::string& URL() const { return url; }
    const std::string& Root() const { return root; }
    bool IsDone() const;
    bool IsFailed() const { return errorCode != emErrorCode::None; }
    emErrorCode ErrorCode() const { return errorCode; }

    /// In bytes. What an earlier attempt left counts as soon as a transfer goes on from it, so that a resumed list
    /// does not seem to start again.
    std::int64_t CompletedSize() const;
    std::int64_t TotalSize() const { return totalSize; }

    /// The packs that no transfer has taken up.
    const std::deque<std::string>& ImcompleteDownloads() const { return waiting; }
    const std::vector<std::string>& CompleteDownloads() const { return complete; }
    const std::vector<std::string>& FailedDownloads() const { return failed; }

    /// Whether the first transfer that failed never heard from the server.
    bool FirstFailureUnanswered() const { return firstFailureUnanswered; }

private:
    void StartTransfers();
    HttpAsyDownload* FreeSlot();
    void Download(const std::string& pack, HttpAsyDownload& slot);
    void OnProgress(const std::string& pack, const Ref<HttpAsyDownload>& slot, std::int64_t bytes);
    void OnFailure(const std::string& pack, const Ref<HttpAsyDownload>& slot);
    void CountAsFailed(const std::string& pack);
    void Stop(void (HttpAsyDownload::*stop)());

    std::string url, root;
    std::size_t slotLimit;
    Ref<ResourcesManifest> resources_manifest_;
    Ref<PackManifest> main_manifest_;

    bool started = false, stopped = false, firstFailureUnanswered = false;
    emErrorCode errorCode = emErrorCode::None;
    std::int64_t completedSize = 0, totalSize = 0;
    std::deque<std::string> waiting;
    std::vector<std::string> complete, failed;
    std::vector<Ref<HttpAsyDownload>> downloads_;
};

/// The bytes that fetching `packs` moves. A pack that the manifest lacks adds nothing.
std::int64_t TransferSizeOf(const std::vector<std::string>& packs, const ResourcesManifest& manifest);
