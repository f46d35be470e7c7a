/*
 * Reads the content of the packs the way the runtime would and throws at the first fault, while
 * lesser findings are gathered as warnings. CheckContent goes through the packs one by one, each
 * seeing only what it can reach, then through the scripts' require calls, the built-in resources
 * and the catalogue. Along the way the loaded scenes and prefabs fill one ClassScripts map, which
 * WarnOfClassLessScripts reads last, when it is complete. Paths are relative to the content
 * folder, and lookups compare them in lower case.
 */
#include "packer/content_check.h"

#include "packer/lua_requires.h"
#include "packs/files/pack_layout.h"
#include "platform/assets/asset_source.h"
#include "platform/assets/object_files.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/lua/libraries.h"
#include "platform/lua/syntax_check.h"
#include "platform/reflect/json_records.h"
#include "shell/catalogue/summary_model.h"
#include "shell/scripting/lunet_manager.h"
#include "shell/scripting/lunet_manager_main.h"
#include "shell/scripting/scripted_object.h"

#include <algorithm>
#include <array>
#include <set>

namespace
{
// The extensions have to be in lower case, because they are compared with lowered paths.
constexpr std::string_view ScriptExtension = ".lua.txt";
constexpr std::string_view SceneExtension = ".scene";
constexpr std::array<std::string_view, 6> LoadedExtensions{".prefab", ".mat", ".mesh", ".asset", ".clip", ".skeleton"};
constexpr std::string_view BuiltInFolder = "Assets/Resources";
constexpr std::string_view SummaryFile = "summary.json";

bool EndsWithAny(const std::string& lowerCase, const auto& extensions)
{
    return std::ranges::any_of(extensions, [&](std::string_view extension) { return lowerCase.ends_with(extension); });
}

/// What the files of one pack can reach at run time: the pack's own files, those of its dependencies and the built-in
/// resources. Paths match in any letter case, as in a pack.
class ReachableFiles final : public AssetSource
{
public:
    explicit ReachableFiles(std::string content) : content(std::move(content)) {}

    void Add(const std::vector<std::string>& paths)
    {
        // The first of several paths that differ only in letter case is kept, so a pack's own
        // files win over what CheckPack adds later.
        for (const std::string& path : paths)
            byLowerCase.emplace(ToLower(path), path);
    }

    std::optional<std::string> Locate(std::string_view path) const override
    {
        // Answers the spelling that was listed, so that Read finds the file on a disk that tells
        // case apart: a search for assets/a/ICON.png may answer Assets/A/Icon.png.
        const auto found = byLowerCase.find(ToLower(path));
        return found == byLowerCase.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<std::string> Paths() const override
    {
        std::vector<std::string> paths;
        for (const auto& [key, path] : byLowerCase)
            paths.push_back(path);
        return paths;
    }

    std::string Read(const std::string& path, std::size_t largest) const override
    {
        return ReadSourceFile(content + "/" + path, largest);
    }

private:
    std::string content;
    std::map<std::string, std::string> byLowerCase;
};

std::vector<std::string> BuiltInFiles(const std::string& content)
{
    std::vector<std::string> paths;
    const std::string folder = fmt::format("{}/{}", content, BuiltInFolder);
    // Without the folder there are no built-in files, which is no fault.
    if (FolderExists(folder))
        for (const std::string& file : ListFilesRecursively(folder))
            paths.push_back(fmt::format("{}/{}", BuiltInFolder, file));
    return paths;
}

/// The class scripts that scenes and templates give their scripted objects, each with the first file that does.
using ClassScripts = std::map<std::string, std::string>;

void NoteClassScripts(const std::vector<Ref<SceneObject>>& roots, const std::string& file, ClassScripts& scripts)
{
    // A script that many objects use stays with the first file that was noted, and so gets one
    // warning at most.
    for (const Ref<SceneObject>& root : roots)
        for (const Ref<ScriptedObject>& scripted : root->GetComponentsInChildren<ScriptedObject>(true))
            if (scripted->luaScript)
                scripts.emplace(scripted->luaScript->Path(), file);
}

/// Each file as the runtime reads it, with what it names found in `reachable`.
void CheckFiles(const std::string& content, const std::vector<std::string>& paths, ReachableFiles& reachable,
                ClassScripts& classScripts)
{
    for (const std::string& path : paths)
    {
        // Only the kinds below are opened; a picture, for one, is merely listed as reachable.
        const std::string lowerCase = ToLower(path);
        if (lowerCase.ends_with(ScriptExtension))
            CheckLuaSyntax(ReadFile(content + "/" + path), path);
        else if (lowerCase.ends_with(SceneExtension)) // Each names the file and the place of a fault.
            NoteClassScripts(ReadScene({reachable, path})->Roots(), path, classScripts);
        else if (EndsWithAny(lowerCase, LoadedExtensions))
        {
            // Loaded as the base type, since these extensions stand for different classes. The
            // cast gives null for a material or a mesh, which has no scripted objects to note.
            const Ref<SceneObject> object = reachable.Load(path, TypeOf<EngineObject>()).As<SceneObject>();
            if (object)
                NoteClassScripts({object}, path, classScripts);
        }
    }
}

/// A scripted object whose script gives it no class runs nothing, and the runtime has nothing to say about it.
void WarnOfClassLessScripts(const std::string& content, const ClassScripts& classScripts,
                            std::vector<std::string>& warnings)
{
    for (const auto& [script, user] : classScripts)
    {
        const std::string text = ReadFile(content + "/" + script);
        // Blank is asked first, because an empty script returns nothing either and would get the
        // longer message.
        if (IsBlankScript(text))
            warnings.push_back(
                fmt::format("{}: the script is empty, so the scripted object of {} does nothing", script, user));
        else if (!ReturnsAValue(text))
            warnings.push_back(fmt::format("{}: the script returns no class, so the scripted object of {} does "
                                           "nothing; a class script ends with `return` and its class table",
                                           script, user));
    }
}

void CheckPack(const std::string& content, const GameRecipe& game, const PackRecipe& pack, const Recipes& games,
               ClassScripts& classScripts)
{
    const Ref<ReachableFiles> reachable = New<ReachableFiles>(content);
    reachable->Add(pack.assets);
    reachable->Add(BuiltInFiles(content));
    // Only the listed dependencies count, not what those depend on in turn. Each must name a pack
    // of this game or of the main app; the game's own is taken when both have one of that name.
    for (const std::string& dependency : pack.dependencies)
    {
        const PackRecipe* other = game.packs.Find(dependency);
        if (!other)
            other = games.Find(Common::MAINAPP)->packs.Find(dependency);
        reachable->Add(other->assets);
    }
    CheckFiles(content, pack.assets, *reachable, classScripts);
}

/// Where the hosts that run a script look for the modules that it names. A game's scripts run in the game's host, the
/// main app's in the main app's host, and the framework's in every host.
class ModuleReach
{
public:
    explicit ModuleReach(const Recipes& games)
    {
        // All packs of a game share one set, so a script may require a module from a pack that its
        // own pack does not depend on.
        for (const auto& [name, game] : games)
            for (const auto& [packName, pack] : game.packs)
                for (const std::string& path : pack.assets)
                    filesByGame[name].insert(ToLower(path));
    }

    /// Throws `FormatError` unless a host finds the module.
    void Check(const std::string& game, const std::string& script, const LiteralRequire& call) const
    {
        // Kept for the message alone: the places in the order of the search, each once, as several
        // hosts may ask for the same path.
        std::vector<std::string> tried;
        for (const auto& [host, files] : HostsOf(game, script))
            for (const LuaHost::ModulePath& place : PathsIn(host, call.module))
            {
                // A path that a host looks up in the main app is tested against the main app's
                // files, not the host's own. One hit in any host is enough.
                if ((place.inMainApp ? FilesOf(Common::MAINAPP) : files).contains(ToLower(place.path)))
                    return;
                if (std::ranges::find(tried, place.path) == tried.end())
                    tried.push_back(place.path);
            }
        throw FormatError(fmt::format("{}:{}: the module \"{}\" is in no pack that the script reaches; looked for {}",
                                      script, call.line, call.module, Join(tried, ", ")));
    }

private:
    using Files = std::set<std::string>;

    const Files& FilesOf(const std::string& game) const
    {
        // The answer is a reference, so the empty set has to outlive the call. A game whose packs
        // list no files has no entry in the map.
        static const Files none;
        const auto found = filesByGame.find(game);
        return found == filesByGame.end() ? none : found->second;
    }

    /// The main app's host comes first, and the games' hosts ask the main app's packs only for the framework's scripts.
    std::vector<std::pair<std::string, const Files&>> HostsOf(const std::string& game, const std::string& script) const
    {
        if (game != Common::MAINAPP)
            return {{game, FilesOf(game)}};

        // The pairs refer into filesByGame, which does not change after the constructor. With a
        // main app and two games that have files, a framework script gets three hosts and any
        // other script of the main app gets one.
        std::vector<std::pair<std::string, const Files&>> hosts{{game, FilesOf(game)}};
        if (ToLower(script).starts_with(ToLower(LuaHost::FrameworkFolder)))
            for (const auto& [name, files] : filesByGame)
                if (name != Common::MAINAPP)
                    hosts.emplace_back(name, files);
        return hosts;
    }

    static std::vector<LuaHost::ModulePath> PathsIn(const std::string& host, const std::string& module)
    {
        // The managers name the places themselves, so this check follows their search rules.
        return host == Common::MAINAPP ? LunetManagerMain::ModulePathsOf(module)
                                       : LunetManager::ModulePathsIn(host, module);
    }

    std::map<std::string, Files> filesByGame;
};

void CheckRequires(const std::string& content, const Recipes& games)
{
    // CheckContent has run CheckPack over the same scripts by now, so their syntax has been
    // checked before the calls are picked out. Only modules named by a literal are looked up.
    const ModuleReach reach(games);
    for (const auto& [name, game] : games)
        for (const auto& [packName, pack] : game.packs)
            for (const std::string& path : pack.assets)
                if (ToLower(path).ends_with(ScriptExtension))
                    for (const LiteralRequire& call : LiteralRequires(ReadFile(content + "/" + path)))
                        if (!IsOwnLibrary(call.module))
                            reach.Check(name, path, call);
}

/// The built-in resources, the first scene among them, reach only each other.
void CheckBuiltIn(const std::string& content, ClassScripts& classScripts)
{
    const Ref<ReachableFiles> reachable = New<ReachableFiles>(content);
    const std::vector<std::string> paths = BuiltInFiles(content);
    reachable->Add(paths);
    // CheckContent calls this after the packs, so a script used in both stays noted with the
    // pack's file.
    CheckFiles(content, paths, *reachable, classScripts);
}

/// The main app's menu shows a game's card with this picture of its packs.
std::string MenuIconOf(const std::string& game)
{
    return fmt::format("Assets/MainApp/Icons/{}.png", game);
}

bool HasMainAppFile(const Recipes& games, const std::string& path)
{
    // The search covers all packs of the main app in any letter case; without a main app the
    // answer is no.
    const GameRecipe* mainApp = games.Find(Common::MAINAPP);
    return mainApp && std::ranges::any_of(mainApp->packs, [&](const auto& pack) {
               return std::ranges::any_of(pack.second.assets,
                                          [&](const std::string& asset) { return ToLower(asset) == ToLower(path); });
           });
}

/// Refuses what the runtime refuses of the catalogue, and warns of the games that the menu would not show.
void CheckCatalogue(const std::string& content, const Recipes& games, std::vector<std::string>& warnings)
{
    const std::string file = fmt::format("{}/{}", content, SummaryFile);
    // The catalogue is optional: without the file there is neither a fault nor a warning.
    if (!FileExists(file))
        return;

    Ref<SummaryModel> catalogue;
    try
    {
        catalogue = FromJsonText<Ref<SummaryModel>>(WithoutByteOrderMark(ReadFile(file)));
        // Together the two loops make each listed name a game of the recipes other than the main
        // app: it must be in gameconfig, and gameconfig may hold nothing else.
        for (const std::string& name : catalogue->gamelist)
            if (!catalogue->gameconfig.Contains(name))
                throw FormatError(fmt::format("gamelist: \"{}\" has no entry in gameconfig", name));
        for (const auto& [name, offer] : catalogue->gameconfig)
            if (name == Common::MAINAPP || !games.Contains(name))
                throw FormatError(fmt::format("gameconfig: \"{}\" is no game of packs.json", name));
        if (catalogue->gamelist.empty())
            throw FormatError("gamelist: at least one game expected; the app does not start with a catalogue of none");
    }
    catch (const FormatError& failure)
    {
        // Faults of this type get the file's name here, once for all the checks above.
        throw FormatError(file + ": " + failure.what());
    }

    // The other direction gives only a warning: a game may be packed without being offered.
    for (const auto& [name, game] : games)
        if (name != Common::MAINAPP && std::ranges::find(catalogue->gamelist, name) == catalogue->gamelist.end())
            warnings.push_back(fmt::format("{}/packs.json: \"{}\" is not in the gamelist of {}, so the menu does not "
                                           "offer it",
                                           content, name, SummaryFile));
    for (const std::string& name : catalogue->gamelist)
        if (!HasMainAppFile(games, MenuIconOf(name)))
            warnings.push_back(fmt::format("{}: gamelist: \"{}\" has no menu icon, so its card is blank: {} is in no "
                                           "pack of the main app",
                                           file, name, MenuIconOf(name)));
}
} // namespace

std::vector<std::string> CheckContent(const std::string& content, const Recipes& games)
{
    ClassScripts classScripts;
    for (const auto& [name, game] : games)
        for (const auto& [packName, pack] : game.packs)
            CheckPack(content, game, pack, games, classScripts);
    CheckRequires(content, games);
    CheckBuiltIn(content, classScripts);

    std::vector<std::string> warnings;
    // This can still throw, and then no warnings are returned at all.
    CheckCatalogue(content, games, warnings);
    WarnOfClassLessScripts(content, classScripts, warnings);

    // Nothing holds what was loaded: the templates go with the sources.
    UnloadUnusedAssets();
    return warnings;
}
