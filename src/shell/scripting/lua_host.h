#pragma once

#include "core/mono_singleton.h"
#include "shell/scripting/lua_updater.h"

/// Owns one Lua environment: starts its scripts, drives them each frame, and tells them of scene loads and of the end
/// of the app. No script's error gets past it.
class LuaHost : public SingletonComponent
{
public:
    static void Describe(Registry& types);

    static constexpr char luaAssetbundleAssetName[] = "Lua";
    static constexpr char luaScriptsFolder[] = "LuaScripts";
    static constexpr char FrameworkFolder[] = "Assets/TQLibraryVessaContainerCore/Lunet/LuaScripts/";

    /// A place where the text asset of a module may lie.
    struct ModulePath
    {
        std::string path;
        bool inMainApp = false; ///< Whether the main app's packs are asked for it, as `ResourcesManager::Load` does.
    };

    /// Where the loader looks for a module, in its order: the name with "/" for "." and ".lua.txt" appended ("a.b" is
    /// "a/b.lua.txt"), as it is, below the framework's folder, and below the host's own.
    static std::vector<ModulePath> ModulePaths(std::string_view module, const std::string& frameworkFolder,
                                               const std::string& ownFolder, bool isMainApp);

    /// Null after `Dispose`.
    Ref<LuaEnvironment> GetLuaEnv() const { return luaEnv; }

    /// Whether "GameMain.Start()" has been run in the latest environment, with or without success.
    bool HasGameStart() const { return hasGameStart; }

    /// Runs "CommonMain" and binds the per-frame globals that it has defined.
    void OnInit();

    /// Runs "GameMain" and its "Start".
    void StartGame();

    /// Starts the scripts over in a new environment.
    void Restart();
    void ReloadScript(std::string_view name);
    void Dispose() override;

protected:
    /// `logsOwnErrors` is about the texts that the host itself runs.
    LuaHost(LuaEnvironment::ModuleLoader loader, bool logsOwnErrors);

    /// A module's file, "a/b.lua.txt" for "a.b".
    static std::string ModuleFile(std::string_view name);

    /// Answers the bytes of the first text asset of the module's `ModulePaths`. `path`, the module's name, becomes the
    /// asset's path, which is where it lies under the content folder; on a miss it is the first of the paths, and
    /// `tried` gets all three.
    static std::optional<std::string> FindModule(std::string& path, const std::string& frameworkFolder,
                                                 const std::string& ownFolder, bool isMainApp,
                                                 std::vector<std::string>& tried);

    void Init() override;

    /// Nothing without an environment.
    void Run(std::string_view text, bool isLoggingError);

private:
    static constexpr char commonMainScriptName[] = "CommonMain";
    static constexpr char gameMainScriptName[] = "GameMain";

    void OnFrame() override;
    void OnApplicationQuit() override;
    void OnSceneLoaded(Ref<Scene> scene, LoadSceneMode mode);

    void InitLuaEnv();
    void LoadScript(std::string_view name);
    bool IsRunning() const { return luaEnv && hasGameStart; }

    const LuaEnvironment::ModuleLoader loader;
    const bool logsOwnErrors;
    Ref<LuaEnvironment> luaEnv;
    Ref<LuaUpdater> luaUpdater;
    bool hasGameStart = false;
};
