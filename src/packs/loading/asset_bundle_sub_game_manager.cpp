/*
 * Runs the launches of one sub-game at a time and decides whether a request for a game needs a new
 * one. Launch stores GamePackName, which names the folder for all that follows; OnLaunched then
 * keeps a digest of the installed manifests, and Relaunch compares with it to notice an update.
 */
#include "packs/loading/asset_bundle_sub_game_manager.h"

#include "packs/files/pack_layout.h"
#include "platform/base/digest.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

void AssetBundleSubGameManager::Describe(Registry& types)
{
    using Self = AssetBundleSubGameManager;
    DescribeSingleton(types.Class<Self, AssetBundleBaseGameManager>("AssetBundleSubGameManager"))
        .Field("GamePackName", &Self::GamePackName)
        .Method("Launch", &Self::Launch)
        .Method("Relaunch", &Self::Relaunch);
}

void AssetBundleSubGameManager::Launch(std::string gamePackName)
{
    RequireSafeName(gamePackName);
    GamePackName = std::move(gamePackName);
    StartLaunch(FirstRunCopy::SubGameKeys);
}

bool AssetBundleSubGameManager::Relaunch(std::string gamePackName)
{
    RequireSafeName(gamePackName);
    // While a launch is under way or after one has failed, this is skipped, and even the same game
    // launches again.
    if (IsReady())
    {
        const bool edited = Engine::Current().Options().isEditor && FirstRunCopy::IsEdited(gamePackName);
        if (gamePackName == GamePackName && DigestOfInstalledManifests() == digestAtLaunch && !edited)
            return false;
        ShutDown();
    }
    Launch(std::move(gamePackName));
    return true;
}

void AssetBundleSubGameManager::OnLaunched()
{
    digestAtLaunch = DigestOfInstalledManifests();
    Log::Message("AssetbundleSubGameManager launch finish:" + GamePackName);
}

std::string AssetBundleSubGameManager::DigestOfInstalledManifests() const
{
    std::string digests;
    // A manifest that is not there adds nothing, so its later arrival changes the digest too.
    for (const char* manifest : Common::MAIN_CONFIG_NAME_ARRAY)
        if (const std::string file = Common::GetFileFullName(manifest, GamePackName); FileExists(file))
            Reported({}, [&] { digests += Md5OfFile(file); });
    return digests;
}
