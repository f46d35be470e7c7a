/*
 * Fetches the packs that the loaded main manifest lists but that are not on disk. It downloads no
 * manifest of its own: pack names and details come from AssetBundleManager, which therefore has to
 * be ready before a start. A run verifies the URLs, waits for its turn on the folder and then
 * fetches, while CurrentState translates the shared steps into this class's enum.
 */
#include "packs/updates/package_downloader.h"

#include "packs/loading/asset_bundle_manager.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"

void PackageDownloader::Describe(Registry& types)
{
    types.Enum<emState>("PackageDownloader.emState", {{"None", emState::None},
                                                      {"VerifyURL", emState::VerifyURL},
                                                      {"DownloadAssetBundle", emState::DownloadAssetBundle},
                                                      {"Completed", emState::Completed},
                                                      {"Failed", emState::Failed},
                                                      {"Cancel", emState::Cancel},
                                                      {"Abort", emState::Abort},
                                                      {"Max", emState::Max}});

    DescribeRun<PackageDownloader>(types.Class<PackageDownloader, Component>("PackageDownloader"))
        .Method("StartDownload", &PackageDownloader::StartDownload)
        .Method("CancelDownload", &PackageDownloader::CancelDownload)
        .Method("AbortDownload", &PackageDownloader::AbortDownload);
}

bool PackageDownloader::StartDownload(std::vector<std::string>& url_group,
                                      const std::optional<std::vector<std::string>>& pack_list)
{
    // Both checks come before the rewrite, so a refused start leaves the caller's list as it was.
    if (!AssetBundleManager::Instance()->IsReady() || !CanStartOn(*this))
        return false;

    // A list that an earlier run has rewritten can be used again.
    const std::string ending = Common::CalcAssetBundleDownloadURL("/");
    for (std::string& url : url_group)
        if (!url.empty() && !url.ends_with(ending))
            url = Common::CalcAssetBundleDownloadURL(url);

    // The first entry names the target folder. A missing or empty list gives an empty name, which
    // is judged inside the run by RequireGameName.
    Begin(*this, url_group, Downloading(pack_list && !pack_list->empty() ? pack_list->front() : ""));
    return true;
}

PackageDownloader::emState PackageDownloader::CurrentState() const
{
    // Shared steps without a counterpart in this enum, such as CopyCacheFile, read as None.
    switch (CurrentStep())
    {
    case Step::VerifyURL: return emState::VerifyURL;
    case Step::UpdateAssetBundle: return emState::DownloadAssetBundle;
    case Step::Completed: return emState::Completed;
    case Step::Failed: return emState::Failed;
    case Step::Cancel: return emState::Cancel;
    case Step::Abort: return emState::Abort;
    default: return emState::None;
    }
}

// Takes the name by value, because the routine outlives the temporary string that StartDownload
// passes in.
Routine PackageDownloader::Downloading(std::string folderName)
{
    co_await Perform(Step::VerifyURL, StartVerifyURL());
    co_await Perform(Step::UpdateAssetBundle, StartDownloadPack(folderName));
}

Routine PackageDownloader::StartDownloadPack(std::string folderName)
{
    RequireGameName(folderName);
    co_await TakeTurnOn(folderName);

    // Worked out only after the wait for the turn, as the run before may have fetched some of
    // these packs.
    const Ref<AssetBundleManager> manager = AssetBundleManager::Instance();
    std::vector<std::string> missing = manager->MainManifest()->PackNames();
    RequirePackNames(missing);
    // Presence on disk decides, and no hash is compared here: of ten listed packs with seven
    // present, three are fetched.
    std::erase_if(missing,
                  [](const std::string& pack) { return FileExists(Common::GetFileFullName(pack, Common::MAINAPP)); });

    if (!missing.empty())
        co_await FetchPacks(Common::PATH() + "/" + folderName, missing, manager->ResourcesManifest(),
                            manager->MainManifest());
}
