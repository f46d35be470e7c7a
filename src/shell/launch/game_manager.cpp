#include "shell/launch/game_manager.h"

#include "packs/files/pack_layout.h"
#include "packs/files/update_journal.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "packs/loading/resources_manager.h"
#include "packs/updates/update_plan.h"
#include "platform/base/background_job.h"
#include "platform/reflect/registry.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"

namespace
{
constexpr std::string_view SubGameRoot = "_TQLibrarySubGameVessa_";
constexpr std::string_view GoToMainScene =
    "LoadingSceneBase:GotoScene(\"MainApp_MainScene\",\"MainApp_LoadingScene\",1)";

Routine SubGameLaunch()
{
    do
        co_await NextFrame();
    while (!AssetBundleSubGameManager::Instance()->WaitForLaunch());
}

/// An update that was cut off may have replaced packs without a record of it, when the process died between a pack's
/// arrival and its note. Those that it set out to replace tell.
Routine NoteReplacedPacks(std::string gameName)
{
    UpdateJournal journal(gameName);
    if (journal.IsMixed() || journal.Packs().empty())
        co_return;
    const std::string folder = Common::PATH() + "/" + gameName;
    const GameManifests installed = GameManifests::Load(folder);
    if (!installed.packs)
        co_return;

    StringMap<std::string> hashes;
    for (const std::string& name : journal.Packs())
        if (installed.packs->packs.Contains(name))
            hashes[name] = installed.packs->HashOf(name);
    BackgroundJob<std::unordered_set<std::string>> check(std::bind_front(MatchingFiles, folder, hashes));
    while (!check.IsDone())
        co_await NextFrame();
    // Read again: an update may have ended meanwhile.
    if (UpdateJournal now(gameName); check.Take().size() < hashes.size() && !now.Packs().empty())
        now.MarkMixed();
}
} // namespace

void GameManager::Describe(Registry& types)
{
    DescribeSingleton(types.Class<GameManager, SingletonComponent>("GameManager"))
        .Field("SummaryInfo", &GameManager::SummaryInfo)
        .NotSaved()
        .Field("localGameStateInfo", &GameManager::localGameStateInfo)
        .NotSaved()
        .Event("onStartGameCallback", &GameManager::onStartGameCallback)
        .Method("StartGame", &GameManager::StartGame)
        .Method("QuitGame", &GameManager::QuitGame)
        .Method("GetGameStateInfo", &GameManager::GetGameStateInfo)
        .Method("GetAppResInfo", &GameManager::GetAppResInfo);
}

void GameManager::Init()
{
    State<ReleaseCatalogue>().Find = {this, &GameManager::FindRelease};
}

std::optional<GameRelease> GameManager::FindRelease(const std::string& gameName) const
{
    if (!SummaryInfo)
        return {};

    const auto releaseOf = [](const auto& entry) {
        return GameRelease{entry->version, entry->md5_AssetBundle, entry->md5_ResourcesManifest_cfg};
    };
    if (const Ref<AppResInfo> game = SummaryInfo->gameconfig.ValueOf(gameName))
        return releaseOf(game);
    if (!SummaryInfo->mainapp)
        return {};
    return gameName == Common::MAINAPP ? releaseOf(SummaryInfo->mainapp) : GameRelease{SummaryInfo->mainapp->version};
}

void GameManager::StartGame(const std::string& gameName)
{
    RequireSafeName(gameName);
    StartRoutine(StartGameAsync(gameName));
}

Routine GameManager::StartGameAsync(std::string gameName)
{
    // Its packs would come from two versions, which need not fit together.
    co_await NoteReplacedPacks(gameName);
    if (UpdateJournal(gameName).IsMixed())
    {
        Log::Warning(fmt::format("{} cannot start until its update has finished.", gameName));
        co_return;
    }

    if (const auto& renew = State<EditedGames>().Renew)
        renew(gameName);
    ResourcesManager::SetGameFolderName(gameName);
    const Ref<AssetBundleSubGameManager> packs = AssetBundleSubGameManager::Instance();
    packs->Relaunch(gameName);
    co_await SubGameLaunch();

    // A damaged file must not leave the game broken for good. An entry shows its damage only when it is read, as the
    // first scripts are when the host restarts.
    const bool brokenAtLaunch = packs->IsBroken();
    if (brokenAtLaunch && MendBrokenGame(gameName))
        co_await SubGameLaunch();
    co_await LunetManager::Instance()->RestartGame();
    if (!brokenAtLaunch && packs->IsBroken() && MendBrokenGame(gameName))
    {
        co_await SubGameLaunch();
        co_await LunetManager::Instance()->RestartGame();
    }
    co_await NextFrame();
    onStartGameCallback();
}

bool GameManager::MendBrokenGame(const std::string& gameName)
{
    if (AssetBundleSubGameManager::Instance()->Repair())
    {
        Log::Warning(
            fmt::format("The packs of {} cannot be opened, so the app's own copy is installed again.", gameName));
        return true;
    }
    if (UpdateJournal(gameName).Packs().empty())
        OfferDownloadAgain(gameName);
    else // An update that has not finished may leave the packs so, and its next run mends them.
        Log::Warning(fmt::format("The packs of {} cannot be opened until its update has finished.", gameName));
    return false;
}

void GameManager::OfferDownloadAgain(const std::string& gameName)
{
    Log::Warning(fmt::format("The packs of {} cannot be opened, so it is to be downloaded again.", gameName));
    for (const char* manifest : Common::MAIN_CONFIG_NAME_ARRAY)
        Guarded([&] { RemoveFile(Common::GetFileFullName(manifest, gameName)); });

    if (const Ref<GameStateInfo> state = localGameStateInfo ? GetGameStateInfo(gameName) : nullptr)
    {
        state->SetGameState(GameState::NotInstall);
        localGameStateInfo->Save();
    }
}

void GameManager::QuitGame()
{
    LunetManagerMain::Instance()->SafeDoString(GoToMainScene, false);
    Destroy(SceneObject::Find(SubGameRoot));
    AssetBundleSubGameManager::Instance()->UnloadAllAssetBundle(false);
}

Ref<GameStateInfo> GameManager::GetGameStateInfo(std::string_view gameName) const
{
    return localGameStateInfo->GetGameStateInfo(gameName);
}

Ref<AppResInfo> GameManager::GetAppResInfo(std::string_view gameName) const
{
    if (const Ref<AppResInfo>* game = SummaryInfo->gameconfig.Find(gameName))
        return *game;
    throw KeyNotFoundError(fmt::format("the catalogue has no game \"{}\"", gameName));
}
