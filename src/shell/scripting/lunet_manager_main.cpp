/*
 * Fits the Lua host to the main app, with modules from the framework's folder and the app's own.
 * The folders are shared state that scripts can change, so the loader reads them at each search.
 * `Init` starts the asset packs before the base class requires the first script.
 */
#include "shell/scripting/lunet_manager_main.h"

#include "packs/loading/asset_bundle_manager.h"
#include "platform/reflect/registry.h"

namespace
{
struct Folders
{
    std::string frameworkPathFolder = LuaHost::FrameworkFolder;
    std::string containerPathFolder = "Assets/MainApp/LuaScripts/";
};
} // namespace

void LunetManagerMain::Describe(Registry& types)
{
    DescribeSingleton(types.Class<LunetManagerMain, LuaHost>("LunetManagerMain"))
        .StaticField("frameworkPathFolder", &Folders::frameworkPathFolder)
        .StaticField("containerPathFolder", &Folders::containerPathFolder)
        .Static("CustomLoader", &CustomLoader)
        .InOut()
        .Method("SafeDoString", &LunetManagerMain::SafeDoString)
        .Defaults(false);
}

std::optional<std::string> LunetManagerMain::CustomLoader(std::string& path)
{
    // Filled on a miss but not handed on: a script that calls the loader gets only the bytes, if
    // any, and the changed `path`.
    std::vector<std::string> tried;
    return FindScript(path, tried);
}

std::optional<std::string> LunetManagerMain::FindScript(std::string& path, std::vector<std::string>& tried)
{
    const Folders& folders = State<Folders>();
    return FindModule(path, folders.frameworkPathFolder, folders.containerPathFolder, true, tried);
}

std::vector<LuaHost::ModulePath> LunetManagerMain::ModulePathsOf(std::string_view module)
{
    // A new object holds the initial folders, whatever scripts have written to the shared ones.
    const Folders folders;
    return ModulePaths(module, folders.frameworkPathFolder, folders.containerPathFolder, true);
}

void LunetManagerMain::Init()
{
    // Whoever asks for the host has waited for the packs, or does without the scripts.
    AssetBundleManager::Instance()->Startup();
    LuaHost::Init();
}
