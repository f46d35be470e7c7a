/*
 * Launches one game's pack folder and loads assets and scenes from its packs. StartLaunch runs the
 * first-run copy as a routine, then reads the manifests and sets ready, on which most queries
 * depend. A load goes from asset or scene name to pack names through the resources manifest, opens
 * the dependencies through the main manifest, then opens the pack itself. Open packs stay in the
 * permanent, temporary or cache table until they are unloaded. Loads report failure by logging and
 * returning null, after one more try if a damaged pack could be replaced.
 */
#include "packs/loading/asset_bundle_base_game_manager.h"

#include "core/distinct_by.h"
#include "packs/loading/asset_bundle_manager.h"
#include "packs/loading/asset_bundle_sub_game_manager.h"
#include "platform/base/digest.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace
{
using Manager = AssetBundleBaseGameManager;

// How a failure inside each kind of load is introduced in the log.
constexpr std::string_view GenericLoadFailed = "AssetBundleSubGameManager.LoadAsset is failed!\n";
constexpr std::string_view TypedLoadFailed = "AssetBundleSubGameManager.LoadAsset is falid!\n";
constexpr std::string_view SceneLoadFailed = "AssetBundleManager.LoadAsset is falid!\n";

/// The packs of these scenes belong to every package.
constexpr std::array ScenesOfEveryPackage{"Game002_TestScene", "Game001_TestScene"};

// Turns an exception from load into a log entry and a null result, so load has to return a type
// that nullptr converts to.
template <class Load>
auto NullOnFailure(std::string_view introduction, Load load) -> decltype(load())
{
    try
    {
        return load();
    }
    catch (const std::exception& failure)
    {
        Log::Error(fmt::format("{}{}", introduction, failure.what()));
        return nullptr;
    }
}

// A listed pack is tried in the main app and then in the sub game. An unlisted one is tried in the
// sub game and then in the main app. Neither folder is asked twice.
Ref<Pack> OpenFromEitherFolder(const std::string& name)
{
    // A pack that the main app does not list is looked for in its folder last, so that a game's own pack warns of
    // nothing there; a pack that is in neither folder is still reported at both.
    const Ref<AssetBundleManager> mainApp = AssetBundleManager::Instance();
    const bool listed = mainApp->HoldsPack(name);
    if (const Ref<Pack> pack = listed ? mainApp->LoadAssetBundle(name) : nullptr)
        return pack;
    if (const Ref<Pack> pack = AssetBundleSubGameManager::Instance()->LoadAssetBundle(name))
        return pack;
    return listed ? nullptr : mainApp->LoadAssetBundle(name);
}

void UnloadTable(OrderedMap<Ref<Pack>>& table, bool destroyLoadedObjects)
{
    // The table is emptied before the first pack is closed, so a lookup during the loop cannot
    // return a closed pack.
    for (const auto& [name, pack] : std::exchange(table, {}))
        if (pack)
            pack->Unload(destroyLoadedObjects);
}
} // namespace

void AssetBundleBaseGameManager::Describe(Registry& types)
{
    types.Class<Manager, SingletonComponent>("AssetBundleBaseGameManager", Scripts::Hidden)
        .Field("Version", &Manager::Version)
        .NotSaved()
        .Property("IsReady", &Manager::IsReady)
        .Property("IsFailed", &Manager::IsFailed)
        .Property("ErrorCode", &Manager::ErrorCode)
        .Property("MainManifest", &Manager::MainManifest)
        .Property("ResourcesManifest", &Manager::ResourcesManifest)
        .Property("ResourcesPackages", &Manager::ResourcesPackages)
        .Method("WaitForLaunch", &Manager::WaitForLaunch)
        .Method("ShutDown", &Manager::ShutDown)
        .Method("LoadAssetBundleAndDependencies", &Manager::LoadAssetBundleAndDependencies)
        .Method("LoadAssetBundle", Overload<const std::string&>(&Manager::LoadAssetBundle))
        .Method("LoadAssetBundle", Overload<const std::string&, const std::string&>(&Manager::LoadAssetBundle))
        .Method("IsExist", &Manager::IsExist)
        .Method("IsAssetExist", &Manager::IsAssetExist)
        .Method("IsSceneExist", &Manager::IsSceneExist)
        .Method("FindAllAssetNames", &Manager::FindAllAssetNames)
        .Method("FindAllAssetBundleNameByAsset", &Manager::FindAllAssetBundleNameByAsset)
        .Method("FindAssetBundleNameByScene", &Manager::FindAssetBundleNameByScene)
        .Method("FindAllAssetBundleFilesNameByPackage", &Manager::FindAllAssetBundleFilesNameByPackage)
        .Method("UnloadAllAssetBundle", &Manager::UnloadAllAssetBundle)
        .Method("UnloadAssetBundleCache", &Manager::UnloadAssetBundleCache)
        .Method("UnloadAssetBundlePermanent", &Manager::UnloadAssetBundlePermanent)
        .Method("UnloadAssetBundleTemporary", &Manager::UnloadAssetBundleTemporary)
        .Method("UnloadAssetBundle", &Manager::UnloadAssetBundle)
        .Method("SaveAssetBundleToCache", &Manager::SaveAssetBundleToCache)
        .Method("WaitUnloadAssetBundleCacheFor", &Manager::WaitUnloadAssetBundleCacheFor)

        // Scripts pass these the flags `unload_assetbundle` and `unload_all_loaded_objects`, which have no effect:
        // a pack stays open until it is unloaded by name or by table.
        .Method("LoadAsset", [](Manager& self, const TypeInfo& type, std::string_view asset, bool,
                                bool) { return self.LoadAsset(type, asset); })
        .Defaults(true, false)
        .Method("LoadAssetAsync", [](Manager& self, const TypeInfo& type, std::string_view asset, bool,
                                     bool) { return self.LoadAssetAsync(type, asset); })
        .Defaults(true, false)
        .Method("LoadSceneAsync", [](Manager& self, std::string_view scene, LoadSceneMode mode, bool,
                                     bool) { return self.LoadSceneAsync(scene, mode); })
        .Defaults(LoadSceneMode::Single, true, false)
        .Method("DisposeAssetBundleTemporary", [](Manager&, bool, bool) {})
        .Method("WaitForDisposeTemporary", [](Manager& self, bool) { return self.WaitForDisposeTemporary(); })

        .Internal("mainManifest", &Manager::mainManifest)
        .Internal("resourcesManifest", &Manager::resourcesManifest)
        .Internal("resourcesPackages", &Manager::resourcesPackages)
        .Internal("assetbundle_permanent_", &Manager::assetbundle_permanent_)
        .Internal("assetbundle_cache_", &Manager::assetbundle_cache_)
        .Internal("assetbundle_temporary_", &Manager::assetbundle_temporary_);
}

void AssetBundleBaseGameManager::StartLaunch(const FirstRunCopy::Keys& keys, bool repair)
{
    // Until PreprocessFinished sets this again, queries that depend on it answer as if nothing
    // were installed.
    ready = false;
    damagedForGood = false;
    errorCode = emErrorCode::None;
    // An earlier launch may still be running. It has to be stopped before the new routine starts,
    // since this call would otherwise stop the new one too.
    StopAllRoutines();
    StartRoutine(Preprocess(New<FirstRunCopy>(Folder(), keys, repair)));
}

bool AssetBundleBaseGameManager::StartRepair(const FirstRunCopy::Keys& keys)
{
    // A repair needs shipped files to copy from, and is refused while WaitForLaunch() does not
    // hold.
    if (!WaitForLaunch() || !FirstRunCopy::IsShipped(Folder()))
        return false;

    // The packs are closed before the copy writes over their files.
    ShutDown();
    StartLaunch(keys, true);
    return true;
}

bool AssetBundleBaseGameManager::IsBroken()
{
    if (IsFailed() || damagedForGood)
        return true;
    // The manifests used below are certain to be there only once ready is set.
    if (!ready)
        return false;
    // Only packs that came with the app and that the main manifest still lists are tried. Each is
    // really opened, not just looked for on disk, and the search stops at the first that fails.
    return std::ranges::any_of(resourcesManifest->Data->AssetBundles, [&](const auto& entry) {
        const auto& pack = entry.second;
        return pack->IsNative && mainManifest->packs.Contains(pack->AssetBundleName) &&
               !LoadAssetBundle(pack->AssetBundleName);
    });
}

Routine AssetBundleBaseGameManager::Preprocess(Ref<FirstRunCopy> copy)
{
    // Whatever goes wrong, the launch has to end: everyone waits for it. It goes on with what is on disk.
    try
    {
        co_await copy->Run();
    }
    catch (const std::exception& failure)
    {
        Log::Exception(failure);
    }

    // The manifest on disk decides, not the outcome of the copy: after a failed copy, an earlier
    // installation can still launch.
    if (PreprocessFinished())
        OnLaunched();
    else
        OnLaunchFailed();
}

bool AssetBundleBaseGameManager::PreprocessFinished()
{
    // Cleared first, so that a failed load is not mistaken for success because the former manifest
    // is still there.
    mainManifest = nullptr;
    Guarded([&] { mainManifest = Common::LoadMainManifest(Folder()); });
    if (!mainManifest)
    {
        Error(emErrorCode::LoadMainManifestFailed, "Can't load MainManifest file!");
        return false;
    }

    resourcesManifest = Common::LoadResourcesManifest(Folder());
    resourcesPackages = Common::LoadResourcesPackages(Folder());
    Version = resourcesManifest->Data->Version;
    // Set last, because code that sees ready dereferences the manifests without checking them.
    ready = true;
    return true;
}

void AssetBundleBaseGameManager::Error(emErrorCode ec, std::string_view message)
{
    // Only records and logs the code; the caller still has to end the launch itself.
    errorCode = ec;
    Log::Warning(fmt::format("[AssetBundleError] - {}\n{}", EnumeratorName(ec), message));
}

void AssetBundleBaseGameManager::ShutDown()
{
    // Waits already begun in WaitForDisposeTemporary are forgotten here. The manifests and ready
    // stay as they are, so packs can be opened again afterwards.
    waitForDisposeCount = 0;
    UnloadAllAssetBundle(true);
}

Ref<EngineObject> AssetBundleBaseGameManager::LoadGeneric(const TypeInfo& type, std::string_view asset)
{
    return LoadOrReport(type, asset, GenericLoadFailed);
}

Ref<EngineObject> AssetBundleBaseGameManager::LoadAsset(const TypeInfo& type, std::string_view asset)
{
    return LoadOrReport(type, asset, TypedLoadFailed);
}

// Runs load once, and a second time only if a damaged pack was replaced in between. The callable
// must therefore bear repetition and look its pack up anew, since mending takes the damaged one
// out of its table. A null result without an exception also leads to the mending step.
template <class Load>
auto AssetBundleBaseGameManager::WithMending(std::string_view introduction, Load load) -> decltype(load())
{
    // A failure is logged as any other, also when the app's own copy then mends it.
    if (auto loaded = NullOnFailure(introduction, load))
        return loaded;
    return MendDamagedPacks() ? NullOnFailure(introduction, load) : nullptr;
}

bool AssetBundleBaseGameManager::MendDamagedPacks()
{
    // A load reaches into the packs of either game, and a game's packs may depend on the main app's.
    bool mended = false;
    // The |= calls both managers in turn; a short-circuiting || would skip the second once the
    // first had mended something. A manager that does not exist is passed over.
    for (const Ref<Manager>& manager :
         {Ref<Manager>(AssetBundleManager::Existing()), Ref<Manager>(AssetBundleSubGameManager::Existing())})
        if (manager)
            mended |= manager->MendOwnDamagedPacks();
    return mended;
}

bool AssetBundleBaseGameManager::MendOwnDamagedPacks()
{
    // Names are gathered first because UnloadAssetBundle erases from the very tables walked here.
    std::vector<std::string> damaged;
    for (const PackTable* table : Tables())
        for (const auto& [name, pack] : *table)
            if (pack && pack->IsDamaged())
                damaged.push_back(name);

    bool mended = false;
    for (const std::string& name : damaged)
    {
        // Closing comes before the copy, and also makes the next load open the new file instead of
        // finding the damaged pack in a table. Objects already loaded from it are kept.
        UnloadAssetBundle(name, false);
        const std::string installed = Common::GetFileFullName(name, Folder());
        const std::string shipped = Common::GetInitialFileFullName(name, Folder());
        // The shipped copy is used only if its hash is the one in the installed manifest. After an
        // update has replaced a pack, the manifest carries the new hash, the older shipped file
        // does not match, and the pack counts as damaged for good. Where both names are the same
        // path there is no second copy to take.
        const bool same = installed != shipped && FileExists(shipped) && mainManifest &&
                          Md5OfFile(shipped) == ToLower(mainManifest->HashOf(name));
        if (same && Reported({}, [&] { CopyFile(shipped, installed); }))
        {
            Log::Warning(fmt::format("{} is damaged, so the app's own copy is installed again.", installed));
            mended = true;
        }
        else
        {
            Log::Error(fmt::format("{} is damaged, and the app holds no copy of it.", installed));
            // Keeps IsBroken true until the next StartLaunch, even though the pack has left its
            // table.
            damagedForGood = true;
            OnDamagedForGood();
        }
    }
    return mended;
}

Ref<EngineObject> AssetBundleBaseGameManager::LoadOrReport(const TypeInfo& type, std::string_view asset,
                                                           std::string_view introduction)
{
    return WithMending(introduction, [&] {
        const Ref<Pack> pack = OpenPackOf(asset);
        return pack ? pack->Load(asset, type) : nullptr;
    });
}

Ref<AssetRequest> AssetBundleBaseGameManager::LoadAssetAsync(const TypeInfo& type, std::string_view asset)
{
    // Covers opening the pack and starting the request; what happens to the request after it is
    // returned is not seen here.
    return WithMending(TypedLoadFailed, [&] {
        const Ref<Pack> pack = OpenPackOf(asset);
        return pack ? pack->LoadAsync(asset, type) : nullptr;
    });
}

Ref<Pack> AssetBundleBaseGameManager::OpenPackOf(std::string_view asset)
{
    // Checked before the lookup so that a load during launch returns null without the error that
    // FindAllAssetBundleNameByAsset logs.
    if (!ready)
        return nullptr;

    // The manifest lists assets in lower case, so the name is lowered to match. If packs a and b
    // both hold the asset and a dependency of a is missing, b is tried next.
    if (const auto names = FindAllAssetBundleNameByAsset(ToLower(asset)))
        for (const std::string& name : *names)
            if (const Ref<Pack> pack = LoadAssetBundleAndDependencies(name))
                return pack;
    return nullptr;
}

Ref<SceneLoad> AssetBundleBaseGameManager::LoadSceneAsync(std::string_view scene_name, LoadSceneMode mode)
{
    return WithMending(SceneLoadFailed, [&]() -> Ref<SceneLoad> {
        // An unknown scene and a scene with an empty pack name are treated alike.
        const std::string name = FindAssetBundleNameByScene(scene_name).value_or("");
        if (name.empty())
            return nullptr;
        // The pack has to be open before the engine is asked for the scene by name.
        if (LoadAssetBundleAndDependencies(name))
            return ::LoadSceneAsync(scene_name, mode);

        Log::Warning("AssetBundleManager.LoadScene() - Can't Load AssetBundle(" + name + ")");
        return nullptr;
    });
}

Ref<Pack> AssetBundleBaseGameManager::LoadAssetBundleAndDependencies(const std::string& assetbundlename)
{
    if (assetbundlename.empty() || !mainManifest)
    {
        Log::Error(assetbundlename.empty() ? "assetbundlename is null!" : "Main manifest is null!");
        return nullptr;
    }

    // All dependencies are opened before the pack itself. The first one missing ends the attempt,
    // and those opened by then stay open in their tables.
    for (const std::string& dependency : mainManifest->AllDependencies(assetbundlename))
        if (!OpenFromEitherFolder(dependency))
        {
            Log::Error(assetbundlename + "'s Dependencie AssetBundle can't find. Name is " + dependency + "!");
            return nullptr;
        }
    return OpenFromEitherFolder(assetbundlename);
}

Ref<Pack> AssetBundleBaseGameManager::LoadAssetBundle(const std::string& assetbundlename, const std::string& subapp)
{
    if (assetbundlename.empty() || !mainManifest)
        return nullptr;

    // Tables are keyed by pack name alone, so a pack that is already open is returned whatever
    // subapp says.
    for (const PackTable* table : Tables())
        if (const Ref<Pack> open = table->ValueOf(assetbundlename))
            return open;

    Ref<Pack> pack;
    // An exception from building the path or opening the file is logged and leaves pack null, as
    // does a missing file.
    Reported({}, [&] {
        const std::string path = Common::GetFileFullName(assetbundlename, subapp);
        if (FileExists(path))
            pack = New<Pack>(path);
        else
            Log::Warning("AssetBundle does NOT exist at: " + path);
    });
    if (!pack)
        return nullptr;

    // Only an opened pack is stored, so a failed one is tried afresh at the next call. A pack
    // unknown to the resources manifest counts as temporary. The cache table is not filled here
    // but by SaveAssetBundleToCache.
    PackTable& table =
        resourcesManifest->IsPermanent(assetbundlename) ? assetbundle_permanent_ : assetbundle_temporary_;
    return table[assetbundlename] = pack;
}

bool AssetBundleBaseGameManager::IsExist(std::string_view assetbundlename) const
{
    // The name is checked before a path is built from it. The answer concerns the file in the main
    // app's folder, not whether a manifest lists the pack.
    return ready && IsSafeName(assetbundlename) &&
           FileExists(Common::GetFileFullName(assetbundlename, Common::MAINAPP));
}

bool AssetBundleBaseGameManager::IsAssetExist(std::string_view asset) const
{
    const auto names = ready ? FindAllAssetBundleNameByAsset(asset) : std::nullopt;
    // One pack on disk is enough, even if others that hold the asset are absent.
    return names && std::ranges::any_of(*names, [&](const std::string& name) { return IsExist(name); });
}

bool AssetBundleBaseGameManager::HoldsAsset(std::string_view asset) const
{
    return ready && resourcesManifest->HoldsAsset(ToLower(asset));
}

bool AssetBundleBaseGameManager::HoldsPack(std::string_view assetbundlename) const
{
    // Needs the main manifest but not ready, so it can already answer while the rest of a launch
    // is under way.
    return mainManifest && mainManifest->packs.Contains(assetbundlename);
}

bool AssetBundleBaseGameManager::IsSceneExist(std::string_view scene_name) const
{
    return !FindAssetBundleNameByScene(scene_name).value_or("").empty();
}

std::optional<std::vector<std::string>> AssetBundleBaseGameManager::FindAllAssetNames(
    const std::string& assetbundlename)
{
    // Opens the pack if need be and leaves it open; its dependencies are not opened.
    const Ref<Pack> pack = LoadAssetBundle(assetbundlename);
    return pack ? std::optional(pack->AssetNames()) : std::nullopt;
}

std::optional<std::vector<std::string>> AssetBundleBaseGameManager::FindAllAssetBundleNameByAsset(
    std::string_view asset) const
{
    if (ready)
        return resourcesManifest->GetAllAssetBundleName(asset);

    Log::Error(fmt::format("{} not ready, can not load {}", Name(), asset));
    return std::nullopt;
}

std::optional<std::string> AssetBundleBaseGameManager::FindAssetBundleNameByScene(std::string_view scene_name) const
{
    return ready ? resourcesManifest->GetAssetBundleNameBySceneLevelName(scene_name) : std::nullopt;
}

std::optional<std::vector<std::string>> AssetBundleBaseGameManager::FindAllAssetBundleFilesNameByPackage(
    std::string_view package_name) const
{
    const auto package = ready ? resourcesPackages->Find(package_name) : nullptr;
    if (!package)
        return std::nullopt;

    std::vector<std::string> holders;
    for (const std::string& asset : std::vector(package->AssetList))
        if (const auto names = FindAllAssetBundleNameByAsset(asset))
            holders.push_back(names->front());
    // A scene that this game lacks adds an empty name, which the loop below drops.
    for (const char* scene : ScenesOfEveryPackage)
        holders.push_back(FindAssetBundleNameByScene(scene).value_or(""));

    std::vector<std::string> packs;
    for (const std::string& name : Extensions::DistinctBy(holders, std::identity()))
        if (!name.empty())
            packs.push_back(name);
    // An unknown package and one that leads to no pack both give nothing, so a returned list has
    // at least one name.
    return packs.empty() ? std::nullopt : std::optional(packs);
}

void AssetBundleBaseGameManager::UnloadAllAssetBundle(bool unload_all_loaded_objects)
{
    UnloadAssetBundleCache(unload_all_loaded_objects);
    UnloadAssetBundlePermanent(unload_all_loaded_objects);
    // Temporary packs go last because that call also releases unused assets, by which time the
    // other two tables are already empty.
    UnloadAssetBundleTemporary(unload_all_loaded_objects);
}

void AssetBundleBaseGameManager::UnloadAssetBundleCache(bool unload_all_loaded_objects)
{
    UnloadTable(assetbundle_cache_, unload_all_loaded_objects);
}

void AssetBundleBaseGameManager::UnloadAssetBundlePermanent(bool unload_all_loaded_objects)
{
    UnloadTable(assetbundle_permanent_, unload_all_loaded_objects);
}

void AssetBundleBaseGameManager::UnloadAssetBundleTemporary(bool unload_all_loaded_objects)
{
    UnloadTable(assetbundle_temporary_, unload_all_loaded_objects);
    UnloadUnusedAssets();
}

void AssetBundleBaseGameManager::UnloadAssetBundle(std::string_view assetbundlename, bool unload_all_loaded_objects)
{
    for (PackTable* table : Tables())
        if (const Ref<Pack> pack = table->ValueOf(assetbundlename))
        {
            // The local reference keeps the pack alive after it leaves the table, so it can still
            // be unloaded.
            table->Erase(assetbundlename);
            pack->Unload(unload_all_loaded_objects);
            return;
        }
}

void AssetBundleBaseGameManager::SaveAssetBundleToCache()
{
    // Moved packs are out of reach of UnloadAssetBundleTemporary and stay open until the cache is
    // unloaded. LoadAssetBundle goes on finding them as long as Tables() includes the cache.
    for (const auto& [name, pack] : std::exchange(assetbundle_temporary_, {}))
        assetbundle_cache_[name] = pack;
}

Routine AssetBundleBaseGameManager::WaitForDisposeTemporary()
{
    // Overlapping waits share one unload, done by the last to finish. With calls at 0 and 0.5
    // seconds the count reaches 2; the first wait lowers it to 1 and does nothing, and the second
    // brings it to 0 and unloads.
    ++waitForDisposeCount;
    co_await Seconds(1);

    // A shutdown in between has already taken this wait off the count.
    if (waitForDisposeCount > 0 && --waitForDisposeCount == 0)
        UnloadAssetBundleTemporary(false);
}

Routine AssetBundleBaseGameManager::WaitUnloadAssetBundleCacheFor(Ref<Waitable> operation)
{
    // Cached packs stay open while the operation runs, since it may still be reading from them.
    // Passing false afterwards closes the packs but keeps the objects loaded from them.
    co_await operation;
    UnloadAssetBundleCache(false);
}
