#include "packs/loading/asset_bundle_manager.h"

#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

namespace
{
/// The status with which the app ends when its main app cannot go on.
constexpr int CannotGoOn = 1;
} // namespace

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
    StartRoutine(QuitUnlessLaunchedAgain());
}

Routine AssetBundleManager::QuitUnlessLaunchedAgain()
{
    // The main app cannot go on without the pack, and would otherwise wait on its loading scene for ever. On a phone
    // only a new process starts it again, so this one ends, unless a launch in the meantime has stopped this routine.
    co_await NextFrame();
    Log::Error("The app stops, since its main app is damaged.");
    Engine::Current().Quit(CannotGoOn);
}

bool AssetBundleManager::Relaunch()
{
    if (!WaitForLaunch())
        return false;

    ShutDown();
    Launch();
    return true;
}
