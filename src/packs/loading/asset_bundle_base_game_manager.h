#pragma once

#include "core/mono_singleton.h"
#include "packs/error_code.h"
#include "packs/files/manifest_loading.h"
#include "packs/loading/first_run_copy.h"
#include "platform/assets/pack.h"
#include "platform/assets/scene_loading.h"

/// Owns the open packs of one game. A launch installs the game's shipped packs where needed and loads its manifests;
/// after it the manager is either ready or failed. Until it is ready every load gives null, and no load ever throws.
class AssetBundleBaseGameManager : public SingletonComponent
{
public:
    static void Describe(Registry& types);

    bool IsReady() const { return ready; }
    bool IsFailed() const { return errorCode != emErrorCode::None; }
    emErrorCode ErrorCode() const { return errorCode; }

    /// Whether the launch has ended, one way or the other.
    bool WaitForLaunch() const { return IsReady() || IsFailed(); }

    // Null until a launch has loaded them.
    Ref<PackManifest> MainManifest() const { return mainManifest; }
    Ref<::ResourcesManifest> ResourcesManifest() const { return resourcesManifest; }
    Ref<::ResourcesPackages> ResourcesPackages() const { return resourcesPackages; }

    /// Unloads every pack with the objects loaded from it. The manager stays ready.
    void ShutDown();

    /// Whether the launch has failed, a native pack of the game does not open, or an entry of one of its packs has been
    /// found damaged since the launch where the app's own copy could not put it right. Opens the native packs.
    bool IsBroken();

    /// From the first of the asset's packs that opens. The path matches in any letter case.
    template <class T = EngineObject>
    Ref<T> LoadAsset(std::string_view asset)
    {
        return LoadGeneric(TypeOf<T>(), asset).template As<T>();
    }

    /// These two differ only in how a failure is logged.
    Ref<EngineObject> LoadGeneric(const TypeInfo& type, std::string_view asset);
    Ref<EngineObject> LoadAsset(const TypeInfo& type, std::string_view asset);

    Ref<AssetRequest> LoadAssetAsync(const TypeInfo& type, std::string_view asset);
    Ref<SceneLoad> LoadSceneAsync(std::string_view scene_name, LoadSceneMode mode);

    /// Looks for each pack in the main app's folder first, then in the sub-game's.
    Ref<Pack> LoadAssetBundleAndDependencies(const std::string& assetbundlename);

    /// Opens the pack alone, from this manager's own folder or from that of `subapp`.
    Ref<Pack> LoadAssetBundle(const std::string& assetbundlename) { return LoadAssetBundle(assetbundlename, Folder()); }
    Ref<Pack> LoadAssetBundle(const std::string& assetbundlename, const std::string& subapp);

    /// These two look in the main app's folder, whichever manager is asked.
    bool IsExist(std::string_view assetbundlename) const;
    bool IsAssetExist(std::string_view asset) const;

    bool IsSceneExist(std::string_view scene_name) const;

    /// Whether this manager's packs hold the asset, or hold a pack of that name, as its manifests say. Asks quietly:
    /// a search that passes over what no pack holds warns of nothing.
    bool HoldsAsset(std::string_view asset) const;
    bool HoldsPack(std::string_view assetbundlename) const;

    std::optional<std::vector<std::string>> FindAllAssetNames(const std::string& assetbundlename);
    std::optional<std::vector<std::string>> FindAllAssetBundleNameByAsset(std::string_view asset) const;
    std::optional<std::string> FindAssetBundleNameByScene(std::string_view scene_name) const;

    /// The packs to download for a package; nothing rather than an empty list.
    std::optional<std::vector<std::string>> FindAllAssetBundleFilesNameByPackage(std::string_view package_name) const;

    void UnloadAllAssetBundle(bool unload_all_loaded_objects);
    void UnloadAssetBundleCache(bool unload_all_loaded_objects);
    void UnloadAssetBundlePermanent(bool unload_all_loaded_objects);

    /// Also frees the assets that nothing refers to any more.
    void UnloadAssetBundleTemporary(bool unload_all_loaded_objects);
    void UnloadAssetBundle(std::string_view assetbundlename, bool unload_all_loaded_objects);

    /// Moves the temporary packs to the cache table.
    void SaveAssetBundleToCache();

    /// Unloads the temporary packs a second after the last of these has started.
    Routine WaitForDisposeTemporary();
    Routine WaitUnloadAssetBundleCacheFor(Ref<Waitable> operation);

    std::uint32_t Version = 0; ///< Of the resources manifest.

protected:
    AssetBundleBaseGameManager() = default;

    /// Ends a launch that is under way. A `repair` first copies the shipped packs over the installed ones.
    void StartLaunch(const FirstRunCopy::Keys& keys, bool repair = false);

    /// Shuts down and launches a repair. False, changing nothing, while a launch is under way or when the app does not
    /// ship the game.
    bool StartRepair(const FirstRunCopy::Keys& keys);

    virtual std::string Folder() const = 0;

    /// The manifests have just been loaded.
    virtual void OnLaunched() {}
    virtual void OnLaunchFailed() = 0;

    /// An entry of a pack has been found damaged, and the app holds no copy of that very pack.
    virtual void OnDamagedForGood() {}

private:
    using PackTable = OrderedMap<Ref<Pack>>;

    /// Runs a load, and once more when it failed on a damaged pack that the app's own copy has since replaced.
    template <class Load>
    auto WithMending(std::string_view introduction, Load load) -> decltype(load());

    /// Closes the damaged packs of both games, and installs the app's own copies of them where it has the very same
    /// packs. Answers whether any was installed.
    static bool MendDamagedPacks();
    bool MendOwnDamagedPacks();

    Routine Preprocess(Ref<FirstRunCopy> copy);
    bool PreprocessFinished();
    void Error(emErrorCode ec, std::string_view message);

    Ref<EngineObject> LoadOrReport(const TypeInfo& type, std::string_view asset, std::string_view introduction);
    Ref<Pack> OpenPackOf(std::string_view asset);

    /// In the order they are searched.
    std::array<PackTable*, 3> Tables()
    {
        return {&assetbundle_permanent_, &assetbundle_cache_, &assetbundle_temporary_};
    }

    bool ready = false;
    bool damagedForGood = false; ///< Since the launch.
    emErrorCode errorCode = emErrorCode::None;
    Ref<PackManifest> mainManifest;
    Ref<::ResourcesManifest> resourcesManifest;
    Ref<::ResourcesPackages> resourcesPackages;
    PackTable assetbundle_permanent_, assetbundle_cache_, assetbundle_temporary_;
    int waitForDisposeCount = 0;
};
