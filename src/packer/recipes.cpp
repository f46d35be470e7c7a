#include "packer/recipes.h"

#include "packs/files/compress.h"
#include "packs/files/pack_layout.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/json_records.h"
#include "platform/reflect/registry.h"

#include <algorithm>
#include <set>

namespace
{
constexpr std::string_view NameRule = "must be a relative path without empty, \".\" or \"..\" steps";

[[noreturn]] void Refuse(std::string_view place, std::string_view name, std::string_view reason)
{
    throw FormatError(fmt::format("{}: \"{}\" {}", place, name, reason));
}

void CheckGameName(const std::string& name)
{
    if (!IsSafeName(name) || Contains(name, "/") || name == Common::CACHE_FOLDER_NAME)
        Refuse(name, name, "cannot be the name of a game's folder");
}

void CheckPackName(std::string_view place, const std::string& name, const GameRecipe& game)
{
    if (!IsSafeName(name))
        Refuse(place, name, NameRule);
    if (Compress::IsCompressFile(name))
        Refuse(place, name, "would be taken for a compressed file");

    const std::string first = name.substr(0, name.find('/'));
    if (std::ranges::count(Common::MAIN_CONFIG_NAME_ARRAY, first) || first == Common::RESOURCES_PACKAGE_FILE_NAME)
        Refuse(place, first, "is the name of one of the game's own files");

    for (std::string folder = FolderOf(name); !folder.empty(); folder = FolderOf(folder))
        if (game.packs.Contains(folder))
            Refuse(place, folder, "cannot be both a pack and a folder");
}

std::vector<std::string> FilesOf(std::string_view place, const std::vector<std::string>& assets,
                                 const std::string& content)
{
    std::set<std::string> files;
    for (const std::string& asset : assets)
    {
        const std::string path = content + "/" + asset;
        if (!IsSafeName(asset))
            Refuse(place, asset, NameRule);
        else if (FileExists(path))
            files.insert(asset);
        else if (!FolderExists(path))
            Refuse(place, asset, "is neither a file nor a folder of the content");
        else
            for (const std::string& file : ListFilesRecursively(path))
                files.insert(asset + "/" + file);
    }

    std::set<std::string> inLowerCase;
    for (const std::string& file : files)
        if (!inLowerCase.insert(ToLower(file)).second)
            Refuse(place, file, "differs from another file only in letter case");
    return {files.begin(), files.end()};
}

void CompleteDependencies(std::string_view place, std::vector<std::string>& dependencies, const GameRecipe& game,
                          const GameRecipe* mainApp)
{
    for (std::size_t i = 0; i < dependencies.size(); ++i)
    {
        if (game.packs.Contains(dependencies[i]))
            continue;

        const PackRecipe* shared = mainApp ? mainApp->packs.Find(dependencies[i]) : nullptr;
        if (!shared)
            Refuse(place, dependencies[i], "is no pack of this game or of the main app");
        for (const std::string& indirect : shared->dependencies)
            if (!std::ranges::count(dependencies, indirect))
                dependencies.push_back(indirect);
    }
}

/// Scenes are loaded by their name alone.
void CheckSceneNames(std::string_view place, const GameRecipe& game)
{
    StringMap<std::string> paths;
    for (const auto& [name, pack] : game.packs)
        for (const std::string& file : pack.assets)
            if (IsSceneFile(file))
                if (const std::string& first = paths.try_emplace(StemOf(file), file).first->second; first != file)
                    Refuse(place, file, fmt::format("has the same name as the scene \"{}\"", first));
}

void Complete(const std::string& gameName, GameRecipe& game, const GameRecipe* mainApp, const std::string& content)
{
    CheckGameName(gameName);
    if (game.packs.empty())
        Refuse(gameName, gameName, "has no packs, so an update to it would leave nothing to start");
    const std::string packsPlace = gameName + ".packs";
    for (auto& [name, pack] : game.packs)
    {
        CheckPackName(packsPlace, name, game);
        if (mainApp && mainApp != &game && mainApp->packs.Contains(name))
            Refuse(packsPlace, name, "would be hidden by the main app's pack of that name");

        const std::string place = packsPlace + "." + name;
        pack.assets = FilesOf(place + ".assets", pack.assets, content);
        CompleteDependencies(place + ".dependencies", pack.dependencies, game, mainApp);
    }
    CheckSceneNames(packsPlace, game);
}
} // namespace

Recipes ReadRecipes(const std::string& content)
{
    const std::string file = content + "/packs.json";
    try
    {
        auto games = FromJsonText<Recipes>(ReadFile(file), JsonReader::UnknownKeys::Refuse);
        for (auto& [name, game] : games)
            Complete(name, game, games.Find(Common::MAINAPP), content);
        return games;
    }
    catch (const FormatError& failure)
    {
        throw FormatError(file + ": " + failure.what());
    }
}

bool IsSceneFile(std::string_view path)
{
    return path.ends_with(".scene");
}

void DescribePackerTypes(Registry& types)
{
    types.Struct<PackRecipe>("PackRecipe", Scripts::Hidden)
        .Field("assets", &PackRecipe::assets)
        .Field("dependencies", &PackRecipe::dependencies)
        .Field("native", &PackRecipe::native)
        .Field("compress", &PackRecipe::compress)
        .Field("permanent", &PackRecipe::permanent);

    types.Struct<GameRecipe>("GameRecipe", Scripts::Hidden)
        .Field("version", &GameRecipe::version)
        .Field("shipped", &GameRecipe::shipped)
        .Field("packs", &GameRecipe::packs);
}
