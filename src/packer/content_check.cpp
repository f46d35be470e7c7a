#include "packer/content_check.h"

#include "packs/files/pack_layout.h"
#include "platform/assets/asset_source.h"
#include "platform/assets/object_files.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/text.h"
#include "platform/lua/syntax_check.h"
#include "platform/reflect/json_records.h"
#include "shell/catalogue/summary_model.h"

#include <algorithm>
#include <array>

namespace
{
constexpr std::string_view ScriptExtension = ".lua.txt";
constexpr std::string_view SceneExtension = ".scene";
constexpr std::array<std::string_view, 6> LoadedExtensions{".prefab", ".mat", ".mesh", ".asset", ".clip", ".skeleton"};
constexpr std::string_view BuiltInFolder = "Assets/Resources";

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
        for (const std::string& path : paths)
            byLowerCase.emplace(ToLower(path), path);
    }

    std::optional<std::string> Locate(std::string_view path) const override
    {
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

    std::string Read(const std::string& path) const override { return ReadFile(content + "/" + path); }

private:
    std::string content;
    std::map<std::string, std::string> byLowerCase;
};

std::vector<std::string> BuiltInFiles(const std::string& content)
{
    std::vector<std::string> paths;
    const std::string folder = fmt::format("{}/{}", content, BuiltInFolder);
    if (FolderExists(folder))
        for (const std::string& file : ListFilesRecursively(folder))
            paths.push_back(fmt::format("{}/{}", BuiltInFolder, file));
    return paths;
}

void CheckPack(const std::string& content, const GameRecipe& game, const PackRecipe& pack, const Recipes& games)
{
    const Ref<ReachableFiles> reachable = New<ReachableFiles>(content);
    reachable->Add(pack.assets);
    reachable->Add(BuiltInFiles(content));
    for (const std::string& dependency : pack.dependencies)
    {
        const PackRecipe* other = game.packs.Find(dependency);
        if (!other)
            other = games.Find(Common::MAINAPP)->packs.Find(dependency);
        reachable->Add(other->assets);
    }

    for (const std::string& path : pack.assets)
    {
        const std::string lowerCase = ToLower(path);
        if (lowerCase.ends_with(ScriptExtension))
            CheckLuaSyntax(ReadFile(content + "/" + path), path);
        else if (lowerCase.ends_with(SceneExtension)) // Each names the file and the place of a fault.
            ReadScene({*reachable, path});
        else if (EndsWithAny(lowerCase, LoadedExtensions))
            reachable->Load(path, TypeOf<EngineObject>());
    }
}

void CheckCatalogue(const std::string& content, const Recipes& games)
{
    const std::string file = content + "/summary.json";
    if (!FileExists(file))
        return;

    try
    {
        const auto catalogue = FromJson<Ref<SummaryModel>>(Json::Parse(WithoutByteOrderMark(ReadFile(file))));
        for (const std::string& name : catalogue->gamelist)
            if (!catalogue->gameconfig.Contains(name))
                throw FormatError(fmt::format("gamelist: \"{}\" has no entry in gameconfig", name));
        for (const auto& [name, offer] : catalogue->gameconfig)
            if (name == Common::MAINAPP || !games.Contains(name))
                throw FormatError(fmt::format("gameconfig: \"{}\" is no game of packs.json", name));
    }
    catch (const FormatError& failure)
    {
        throw FormatError(file + ": " + failure.what());
    }
}
} // namespace

void CheckContent(const std::string& content, const Recipes& games)
{
    for (const auto& [name, game] : games)
        for (const auto& [packName, pack] : game.packs)
            CheckPack(content, game, pack, games);
    CheckCatalogue(content, games);

    // Nothing holds what was loaded: the templates go with the sources.
    UnloadUnusedAssets();
}
