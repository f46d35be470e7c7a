/*
 * Runs a Lua environment through its life. `Restart` closes the old one, makes a new one with the
 * loader, runs the common script, binds the per-frame globals and then starts the game script. The
 * texts go through `Run`, which catches their errors. Scripts may dispose or restart the host from
 * within such a call, so later steps check `luaEnv` again or hold the environment in a local
 * reference.
 */
#include "shell/scripting/lua_host.h"

#include "packs/loading/resources_manager.h"
#include "platform/base/log.h"
#include "platform/base/scoped_value.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

namespace
{
constexpr int FramesBetweenCollections = 100;

/// Lua limits the recursion inside one environment, but scripts that start their host again while it starts would make
/// a new one at every level, until the stack overflows.
struct NestedStarts
{
    // The outermost `Restart` finds depth 0 and two nested ones find 1 and 2; a fourth finds 3 and
    // throws. The counter does not belong to one host, so restarts that alternate between hosts
    // add up too.
    static constexpr int MaxDepth = 3;

    int depth = 0;
};
} // namespace

void LuaHost::Describe(Registry& types)
{
    types.Class<LuaHost, SingletonComponent>("LuaHost", Scripts::Hidden)
        .Constant("luaAssetbundleAssetName", luaAssetbundleAssetName)
        .Constant("luaScriptsFolder", luaScriptsFolder)
        .Property("HasGameStart", &LuaHost::HasGameStart)
        .Method("GetLuaEnv", &LuaHost::GetLuaEnv)
        .Method("OnInit", &LuaHost::OnInit)
        .Method("StartGame", &LuaHost::StartGame)
        .Method("Restart", &LuaHost::Restart)
        .Method("ReloadScript", &LuaHost::ReloadScript)

        // Scripts may use these, but nothing stands behind them.
        .Property("AssetbundleName", [](LuaHost&) { return std::optional<std::string>(); })
        .Method("StartHotfix", [](LuaHost&, bool) {})
        .Defaults(false)
        .Method("StopHotfix", [](LuaHost&) {})

        .Internal("luaEnv", &LuaHost::luaEnv)
        .Internal("luaUpdater", &LuaHost::luaUpdater);
}

LuaHost::LuaHost(LuaEnvironment::ModuleLoader loader, bool logsOwnErrors)
    : loader(std::move(loader)), logsOwnErrors(logsOwnErrors)
{}

std::string LuaHost::ModuleFile(std::string_view name)
{
    return ReplaceAll(name, ".", "/") + ".lua.txt";
}

std::vector<LuaHost::ModulePath> LuaHost::ModulePaths(std::string_view module, const std::string& frameworkFolder,
                                                      const std::string& ownFolder, bool isMainApp)
{
    const std::string path = ModuleFile(module), own = ownFolder + path;
    // The framework's candidate is marked for the main app whichever host asks, while the other
    // two are judged by their paths. The order matters, since the first place that holds the
    // module wins.
    return {{path, ResourcesManager::BelongsToMainApp(path, isMainApp)},
            {frameworkFolder + path, true},
            {own, ResourcesManager::BelongsToMainApp(own, isMainApp)}};
}

std::optional<std::string> LuaHost::FindModule(std::string& path, const std::string& frameworkFolder,
                                               const std::string& ownFolder, bool isMainApp,
                                               std::vector<std::string>& tried)
{
    const std::vector<ModulePath> candidates = ModulePaths(path, frameworkFolder, ownFolder, isMainApp);
    // The candidates are built first because `path` still holds the module's name until here. A
    // miss leaves this first path in it; a hit replaces it in `search`.
    path = candidates.front().path;
    const auto search = [&](auto load) -> std::optional<std::string> {
        for (const ModulePath& candidate : candidates)
            if (const Ref<TextAsset> script = load(candidate.path, candidate.inMainApp))
            {
                path = candidate.path;
                return script->Bytes();
            }
        return std::nullopt;
    };

    // Places that do not hold the module are passed over in silence; a module that no place holds is looked for again
    // as loads do, so that each place says that it is missing.
    if (auto bytes = search(ResourcesManager::Find<TextAsset>))
        return bytes;
    if (auto bytes = search(ResourcesManager::Load<TextAsset>))
        return bytes;
    for (const ModulePath& candidate : candidates)
        tried.push_back(candidate.path);
    return std::nullopt;
}

void LuaHost::Init()
{
    Restart();
    // Subscribed here and not in `Restart`, which may run many times in the life of one host.
    State<World>().OnSceneLoaded.Add({this, &LuaHost::OnSceneLoaded});
}

void LuaHost::Restart()
{
    RequireAlive();
    int& depth = State<NestedStarts>().depth;
    if (depth == NestedStarts::MaxDepth)
        throw InvalidOperationError("the scripts keep restarting their host while it starts");
    // Counts this level only while the start is under way, so that later restarts begin from the
    // old depth again.
    const ScopedValue deeper(depth, depth + 1);

    Dispose();
    InitLuaEnv();
    OnInit();
    StartGame();
}

void LuaHost::InitLuaEnv()
{
    luaEnv = New<LuaEnvironment>();
    luaEnv->AddLoader(loader);
    // Keeps `IsRunning` false until "GameMain" has started, so a scene that loads during the start
    // is not reported to a script that is not ready.
    hasGameStart = false;
}

void LuaHost::OnInit()
{
    LoadScript(commonMainScriptName);
    // The common script may have disposed the host, and then there are no globals to bind.
    if (!luaEnv)
        return;

    // The same updater serves one environment after another. It is bound only now because it takes
    // the globals as the common script has left them.
    luaUpdater = Owner().GetOrAddComponent<LuaUpdater>();
    luaUpdater->Restart(*luaEnv);
}

void LuaHost::StartGame()
{
    if (!luaEnv)
        return;

    LoadScript(gameMainScriptName);
    Run("GameMain.Start()", logsOwnErrors);
    // Set even if "Start" failed or disposed the environment, which is why `IsRunning` tests both
    // the flag and `luaEnv`.
    hasGameStart = true;
}

void LuaHost::LoadScript(std::string_view name)
{
    Run(fmt::format("require({})", LuaQuoted(name)), logsOwnErrors);
}

void LuaHost::ReloadScript(std::string_view name)
{
    // `require` answers from `package.loaded` while the name has an entry there, so the file runs
    // again only once the entry is gone. Values that other scripts took from the old module stay
    // as they are.
    Run(fmt::format("package.loaded[{}] = nil", LuaQuoted(name)), logsOwnErrors);
    LoadScript(name);
}

void LuaHost::Run(std::string_view text, bool isLoggingError)
{
    try
    {
        if (const Ref<LuaEnvironment> environment = luaEnv) // The text may dispose it.
            environment->DoString(text);
    }
    catch (const std::exception& failure)
    {
        if (isLoggingError)
            Log::Error(fmt::format("lunet exception : {0}\n {1}", failure.what(), StackTraceOf(failure)));
    }
}

void LuaHost::Dispose()
{
    // The updater lets go of its functions before the environment that they come from is closed.
    // `luaEnv` is emptied before `Close` as well, so code that asks the host during the closing
    // finds no environment, and a second `Dispose` has nothing to close.
    if (luaUpdater)
        luaUpdater->OnDispose();
    if (const Ref<LuaEnvironment> environment = std::exchange(luaEnv, nullptr))
        Guarded([&] { environment->Close(); });
}

void LuaHost::OnFrame()
{
    // Keeps the environment alive for the whole method, even if something that `Tick` runs
    // disposes or restarts the host.
    const Ref<LuaEnvironment> environment = luaEnv;
    if (environment)
        environment->Tick();
    // With 100 frames between collections, frames 200 and 300 collect and frame 301 does not.
    if (environment && Time::FrameCount() % FramesBetweenCollections == 0)
        environment->CollectGarbage();
}

void LuaHost::OnSceneLoaded(Ref<Scene> scene, LoadSceneMode)
{
    if (IsRunning())
        Run(fmt::format("GameMain.OnLevelWasLoaded({})", LuaQuoted(scene->Name())), logsOwnErrors);
}

void LuaHost::OnApplicationQuit()
{
    if (!IsRunning())
        return;

    State<World>().OnSceneLoaded.Remove({this, &LuaHost::OnSceneLoaded});
    Run("GameMain.OnApplicationQuit()", logsOwnErrors);
}
