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

    /// A module's path, "a/b.lua.txt" for "a.b".
    static std::string ModulePath(std::string_view name);

    /// Turns a module's name into its `ModulePath`, and answers the bytes of the first text asset at that path as it
    /// is, below the framework's folder, or below the host's own. `path` becomes the asset's path,
    /// which is where it lies under the content folder; on a miss it stays relative, and `tried` gets the three paths.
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
