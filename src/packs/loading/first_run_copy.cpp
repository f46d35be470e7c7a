#include "packs/loading/first_run_copy.h"

#include "core/java_calls.h"
#include "core/settings.h"
#include "packs/files/manifest_loading.h"
#include "packs/files/pack_layout.h"
#include "packs/files/shipped_files.h"
#include "packs/files/update_journal.h"
#include "platform/scene/engine.h"

#include <algorithm>

namespace
{
KeyValueStore& Store()
{
    return Engine::Current().Store();
}

std::string AppVersionName()
{
    return QZUtils::GetThisAppVerName().value_or("");
}

std::vector<std::string> NativePacksOf(const ResourcesManifest& manifest)
{
    std::vector<std::string> names;
    for (const auto& [key, pack] : manifest.Data->AssetBundles)
        if (pack->IsNative)
            names.push_back(pack->AssetBundleName);
    return names;
}
} // namespace

Routine FirstRunCopy::Run()
{
    CreateFolder(Common::PATH() + "/" + game);

    if (repair ? !IsShipped(game) : !IsNeeded())
        co_await NextFrame();
    else if (SettingReader::ScriptableObject()->IsNeedHotFix)
        co_await CopyAllInitialFiles();
    else if (keys.finished == SubGameKeys.finished)
        Store().SetInt(keys.finished, 1); // Its packs are read in place, so there is nothing left to copy.
}

bool FirstRunCopy::IsShipped(const std::string& game)
{
    return FileExists(Common::GetInitialFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, game));
}

bool FirstRunCopy::IsNeeded() const
{
    const std::string localFile = Common::GetFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, game);
    const std::string shippedFile = Common::GetInitialFileFullName(Common::RESOURCES_MANIFEST_FILE_NAME, game);
    if (!FileExists(localFile))
        return true;
    if (!IsShipped(game)) // A game that came from the server.
        return false;

    const Ref<ResourcesManifest> local = Common::LoadResourcesManifestByPath(localFile);
    const Ref<ResourcesManifest> shipped = Common::LoadResourcesManifestByPath(shippedFile);
    if (local->Data->Version < shipped->Data->Version || (Engine::Current().Options().isEditor && IsEdited(game)))
        return true;

    const auto isMissing = [&](const std::string& pack) {
        return IsSafeName(pack) && !FileExists(Common::GetFileFullName(pack, game));
    };
    if (local->Data->Version == shipped->Data->Version &&
        (WasInterrupted() || std::ranges::any_of(NativePacksOf(*local), isMissing)))
        return true;

    if (!SettingReader::ScriptableObject()->isSingleGameApp || AppVersionName() == Store().GetString(keys.version))
        return false;
    Log::Message(keys.newVersionNotice);
    return true;
}

bool FirstRunCopy::IsEdited(const std::string& game)
{
    // Content under development keeps its version. The two manifests hold the hash and the flags of every pack: the
    // released app may have installed the same packs with other flags, leaving some of them for later.
    const auto bytesOf = [](const std::string& file) { return FileExists(file) ? ReadFile(file) : std::string(); };
    return std::ranges::any_of(Common::MAIN_CONFIG_NAME_ARRAY, [&](const char* manifest) {
        return bytesOf(Common::GetFileFullName(manifest, game)) !=
               bytesOf(Common::GetInitialFileFullName(manifest, game));
    });
}

bool FirstRunCopy::WasInterrupted() const
{
    return Store().GetInt(keys.finished, 1) == 0 || UpdateJournal(game).IsCopying();
}

Routine FirstRunCopy::CopyAllInitialFiles()
{
    // On disk before the first file changes: the process may die at any point of the copy.
    Store().SetInt(keys.finished, 0);
    UpdateJournal(game).SetCopying(true);

    bool complete = true;
    const Callback<void()> noteFailure = [&] { complete = false; };
    for (const char* manifest : Common::MAIN_CONFIG_NAME_ARRAY)
        co_await Common::StartCopyInitialFile(manifest, game, noteFailure);
    for (const std::string& pack : NativePacksOf(*Common::LoadResourcesManifest(game)))
        co_await Common::StartCopyInitialFile(pack, game, noteFailure);
    if (!complete)
        co_return;

    Store().SetInt(keys.finished, 1);
    Store().SetString(keys.version, AppVersionName());
    UpdateJournal(game).SetCopying(false);
}
