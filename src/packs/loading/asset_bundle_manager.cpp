#include "packs/loading/asset_bundle_manager.h"

#include "platform/reflect/registry.h"

void AssetBundleManager::Describe(Registry& types)
{
    DescribeSingleton(types.Class<AssetBundleManager, AssetBundleBaseGameManager>("AssetBundleManager"))
        .Method("Launch", &AssetBundleManager::Launch)
        .Method("Relaunch", &AssetBundleManager::Relaunch);
}

bool AssetBundleManager::Relaunch()
{
    if (!WaitForLaunch())
        return false;

    ShutDown();
    Launch();
    return true;
}
