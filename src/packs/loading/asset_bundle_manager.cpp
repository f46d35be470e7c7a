#include "packs/loading/asset_bundle_manager.h"

#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"

void AssetBundleManager::Describe(Registry& types)
{
    DescribeSingleton(types.Class<AssetBundleManager, AssetBundleBaseGameManager>("AssetBundleManager"))
        .Method("Launch", &AssetBundleManager::Launch)
        .Method("Relaunch", &AssetBundleManager::Relaunch);
}

void AssetBundleManager::OnDamagedForGood()
{
    // Without its manifest the next launch installs the app's own copy again, whose update is then offered anew.
    const std::string manifest = Common::GetFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, Folder());
    if (manifest != Common::GetInitialFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, Folder()) &&
        Reported({}, [&] { RemoveFile(manifest); }))
        Log::Warning("The main app is installed again from the app's own copy at its next start.");
}

bool AssetBundleManager::Relaunch()
{
    if (!WaitForLaunch())
        return false;

    ShutDown();
    Launch();
    return true;
}
