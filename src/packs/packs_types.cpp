/*
 * Registers the reflected types of the packs code with one registry by calling each type's own
 * describing function. The calls stand in groups that mostly follow the folders of the headers
 * above: files, loading, transfer, updates and textures.
 */
#include "packs/packs_types.h"

#include "packs/files/compress.h"
#include "packs/files/download_cache.h"
#include "packs/files/file_helper.h"
#include "packs/files/json_files.h"
#include "packs/files/scene_config.h"
#include "packs/files/shipped_files.h"
#include "packs/files/update_journal.h"
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/loading/coroutine_executor.h"
#include "packs/loading/resources_manager.h"
#include "packs/loading/scene_resources_manager.h"
#include "packs/textures/dynamic_asset.h"
#include "packs/textures/set_texture_script.h"
#include "packs/transfer/asset_bundle_downloader.h"
#include "packs/transfer/download_content.h"
#include "packs/transfer/file_download.h"
#include "packs/transfer/url_verifier.h"
#include "packs/updates/game_downloader_manager.h"
#include "packs/updates/package_downloader.h"
#include "packs/updates/updater.h"

// The list is kept by hand. A type with a `Describe` of its own stays unregistered here until its
// call is added, and the compiler does not point out a missing one.
void DescribePacksTypes(Registry& types)
{
    DescribeErrorCodes(types);

    Common::DescribeLayout(types);
    Common::DescribeManifestLoading(types);
    Common::DescribeShippedFiles(types);
    Compress::Describe(types);
    DownloadCache::Describe(types);
    FileHelper::Describe(types);
    ResourcesManifest::Describe(types);
    ResourcesPackages::Describe(types);
    SceneConfig::Describe(types);
    SimpleJsonReader::Describe(types);
    SimpleJsonWriter::Describe(types);
    UpdateJournal::Describe(types);

    AssetBundleBaseGameManager::Describe(types);
    AssetBundleManager::Describe(types);
    AssetBundleSubGameManager::Describe(types);
    CoroutineExecutor::Describe(types);
    ILoadPattern::Describe(types);
    ResourcesManager::Describe(types);
    // `SceneResourcesManager` is a namespace, so its call registers a group of static functions
    // and fields rather than a class.
    SceneResourcesManager::Describe(types);

    AssetBundleDownloader::Describe(types);
    DownloadContent::Describe(types);
    FileDownload::Describe(types);
    HttpAsyDownload::Describe(types);
    URLVerifier::Describe(types);

    Common::DescribeReleaseUrls(types);
    GameDownloader::Describe(types);
    GameDownloaderManager::Describe(types);
    PackageDownloader::Describe(types);
    Updater::Describe(types);

    // One call can register several classes: `DynamicAssetManager::Describe` also covers its
    // nested `TextureInfo`, which is why that type has no line of its own.
    DynamicAsset::Describe(types);
    DynamicAssetData::Describe(types);
    DynamicAssetManager::Describe(types);
    SetTextureScript::Describe(types);
    SpriteInfo::Describe(types);
}
