/*
 * Works through a queue of pack names with a limited number of reusable transfer slots. `Start`
 * fills the queue, and `StartTransfers` hands packs to idle slots until either runs out. From then
 * on the slots' callbacks drive the list: a pack that ends, well or badly, frees its slot and
 * calls `StartTransfers` again. `stopped` breaks that chain.
 */
#include "packs/transfer/asset_bundle_downloader.h"

#include "packs/files/compress.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

void AssetBundleDownloader::Describe(Registry& types)
{
    using Self = AssetBundleDownloader;
    // The queue is a deque, so scripts get a copy of it as a vector.
    const auto listed = [](const Self& self) {
        return std::vector<std::string>(self.waiting.begin(), self.waiting.end());
    };

    types.Class<Self>("AssetBundleDownloader")
        .Constructor<std::string, int>()
        .Defaults(CONCURRENCE_DOWNLOAD_NUMBER)
        .Constant("CONCURRENCE_DOWNLOAD_NUMBER", CONCURRENCE_DOWNLOAD_NUMBER)
        .Property("URL", &Self::URL)
        .Property("Root", &Self::Root)
        .Property("IsDone", &Self::IsDone)
        .Property("IsFailed", &Self::IsFailed)
        .Property("ErrorCode", &Self::ErrorCode)
        .Property("CompletedSize", &Self::CompletedSize)
        .Property("TotalSize", &Self::TotalSize)
        .Property("ImcompleteDownloads", +listed)
        .Property("CompleteDownloads", &Self::CompleteDownloads)
        .Property("FailedDownloads", &Self::FailedDownloads)
        .Internal("downloads_", &Self::downloads_)
        .Internal("resources_manifest_", &Self::resources_manifest_)
        .Internal("main_manifest_", &Self::main_manifest_)
        .Method("Start", &Self::Start)
        .Method("Start",
                [](Self& self, std::string root, const std::string& assetbundlename,
                   Ref<ResourcesManifest> resources_manifest, Ref<PackManifest> main_manifest) {
                    return self.Start(std::move(root), {assetbundlename}, std::move(resources_manifest),
                                      std::move(main_manifest));
                })
        .Method("Cancel", &Self::Cancel)
        .Method("Abort", &Self::Abort);
}

// A limit of 0 or less becomes 1; with no slot allowed, a valid pack would wait for ever.
AssetBundleDownloader::AssetBundleDownloader(std::string url, int concurrence_download_number)
    : url(std::move(url)), slotLimit(std::max(concurrence_download_number, 1))
{}

bool AssetBundleDownloader::Start(std::string rootFolder, const std::vector<std::string>& assetbundles,
                                  Ref<ResourcesManifest> resources_manifest, Ref<PackManifest> main_manifest)
{
    // The old transfers report their failures into the old lists here, before those are cleared
    // below.
    Abort();
    if (!resources_manifest || !main_manifest)
    {
        errorCode = emErrorCode::ParameterError;
        return false;
    }

    root = std::move(rootFolder);
    resources_manifest_ = std::move(resources_manifest);
    main_manifest_ = std::move(main_manifest);

    std::vector<std::string> packs;
    std::unordered_set<std::string_view> seen;
    // Drops repeated names and keeps the order: a, b, a becomes a, b. A repeated pack would
    // otherwise be fetched and counted twice.
    std::ranges::copy_if(assetbundles, std::back_inserter(packs), [&](auto& pack) { return seen.insert(pack).second; });

    started = true;
    stopped = false;
    errorCode = emErrorCode::None;
    waiting.assign(packs.begin(), packs.end());
    complete.clear();
    failed.clear();
    completedSize = 0;
    totalSize = TransferSizeOf(packs, *resources_manifest_);
    Log::Message(fmt::format("Download AssetBundle Size:{}", totalSize));

    // Comes last, because a transfer whose thread cannot be created calls `OnFailure` before this
    // returns, and that needs the new lists.
    StartTransfers();
    return true;
}

// An empty queue is not enough, since the last packs may still be running. A list without packs is
// done at once; a downloader that was never started or stopped is not.
bool AssetBundleDownloader::IsDone() const
{
    return stopped || (started && waiting.empty() &&
                       std::ranges::all_of(downloads_, [](const auto& slot) { return slot->IsDone(); }));
}

// Kept bytes of a running transfer are added on the fly, and `OnProgress` books them for good when
// the pack completes. With 300 of 1000 bytes kept, the count starts at 300 and ends at 700 + 300.
std::int64_t AssetBundleDownloader::CompletedSize() const
{
    std::int64_t kept = 0;
    for (const Ref<HttpAsyDownload>& slot : downloads_)
        if (!slot->IsDone())
            kept += slot->KeptLength();
    return completedSize + kept;
}

void AssetBundleDownloader::StartTransfers()
{
    while (!stopped && !waiting.empty())
    {
        // A copy, as the name is still needed after `pop_front` has destroyed the queue's string.
        const std::string pack = waiting.front();
        if (!resources_manifest_->Find(pack) || main_manifest_->HashOf(pack).empty())
        {
            waiting.pop_front();
            CountAsFailed(pack);
            Log::Warning("AssetBundleDownloader.Download - AssetBundleName is invalid. ->" + pack);
        }
        else if (HttpAsyDownload* slot = FreeSlot())
        {
            // Taken off before the transfer starts: a failure inside `Download` comes back into
            // this method, which would otherwise take the same pack again.
            waiting.pop_front();
            Download(pack, *slot);
        }
        else
            return;
    }
}

// Prefers an idle slot and adds one only below the limit. The pointer outlives a growth of the
// vector, which holds handles, not the slots themselves.
HttpAsyDownload* AssetBundleDownloader::FreeSlot()
{
    if (const auto idle = std::ranges::find_if(downloads_, [](const auto& slot) { return slot->IsDone(); });
        idle != downloads_.end())
        return idle->Get();
    return downloads_.size() < slotLimit ? downloads_.emplace_back(New<HttpAsyDownload>(url)).Get() : nullptr;
}

void AssetBundleDownloader::Download(const std::string& pack, HttpAsyDownload& slot)
{
    // `StartTransfers` has already dropped packs that the manifest lacks, so the entry is there.
    const bool compressed = resources_manifest_->Find(pack)->IsCompress;
    const std::string file = compressed ? Compress::GetCompressFileName(pack) : pack;

    // The callbacks carry the pack's name, because the slot knows only the file name, which is
    // another one for a compressed pack.
    slot.Start(root, file, std::bind_front(&AssetBundleDownloader::OnProgress, this, pack),
               std::bind_front(&AssetBundleDownloader::OnFailure, this, pack),
               {.md5 = main_manifest_->HashOf(pack), .unpackedName = compressed ? pack : "", .pack = true});
    Log::Message(fmt::format("<color=green>FILE</color>:\n{0}{1} \n=>\n{2}/{1}", url, file, root));
}

void AssetBundleDownloader::OnProgress(const std::string& pack, const Ref<HttpAsyDownload>& slot, std::int64_t bytes)
{
    completedSize += bytes;
    if (!slot->IsDone())
        return;

    // Read before `StartTransfers`, which may reuse this very slot and set its kept length to 0.
    completedSize += slot->KeptLength();
    complete.push_back(pack);
    StartTransfers();
}

void AssetBundleDownloader::OnFailure(const std::string& pack, const Ref<HttpAsyDownload>& slot)
{
    CountAsFailed(pack);
    // The pack is already in the list, so a size of 1 means the first failure.
    if (failed.size() == 1)
        firstFailureUnanswered = NeverAnswered(slot->ErrorCode(), slot->Length());
    Log::Error(fmt::format("FAILED:\n{}{}      <----{}", url, slot->LocalName(), NameOf(slot->ErrorCode())));
    StartTransfers();
}

void AssetBundleDownloader::CountAsFailed(const std::string& pack)
{
    failed.push_back(pack);
    errorCode = emErrorCode::DownloadFailed;
}

void AssetBundleDownloader::Stop(void (HttpAsyDownload::*stop)())
{
    // Set before the slots are stopped, or `OnFailure` would give each freed slot the next waiting
    // pack.
    stopped = true;
    for (const Ref<HttpAsyDownload>& slot : downloads_)
        (*slot.*stop)();
    // Waiting packs get no callback, so the failure is set here. A list that had completed keeps
    // its result.
    if (!waiting.empty())
        errorCode = emErrorCode::DownloadFailed;
}

std::int64_t TransferSizeOf(const std::vector<std::string>& packs, const ResourcesManifest& manifest)
{
    std::int64_t total = 0;
    for (const std::string& pack : packs)
        if (const auto entry = manifest.Find(pack))
            total += std::clamp<std::int64_t>(entry->IsCompress ? entry->CompressSize : entry->Size, 0,
                                              std::numeric_limits<std::int64_t>::max() - total);
    return total;
}
