#include "packer/packer.h"

#include "packer/output_tree.h"
#include "packer/recipes.h"
#include "packs/files/compress.h"
#include "packs/files/pack_layout.h"
#include "packs/files/resources_manifest.h"
#include "packs/files/scene_config.h"
#include "platform/assets/pack.h"
#include "platform/assets/pack_manifest.h"
#include "platform/base/digest.h"
#include "platform/base/errors.h"
#include "platform/base/lzma.h"
#include "platform/ui/font.h"

namespace
{
/// What a pack run makes: the app, and the server's tree unless the app is for the content's own authors.
struct Layout
{
    std::string app; ///< Below the output folder, empty or ending in "/".
    bool withServer = true;

    std::string BuiltInFolder() const { return app + "resources"; }
    std::string ShippedFolder() const { return app + "shipped"; }
};

/// Unpacking an earlier result to compare it takes a fraction of the time that compressing does.
std::string Compressed(const std::string& bytes, const std::optional<std::string>& earlier)
{
    try
    {
        if (earlier && LzmaDecompress(*earlier) == bytes)
            return *earlier;
    }
    catch (const FormatError&) // A damaged file is replaced like an outdated one.
    {}
    return LzmaCompress(bytes);
}

std::string ServedFolderOf(const std::string& name, const GameRecipe& game)
{
    return fmt::format("server/game/{}/{}/{}", name, game.version, Common::ROOT_FOLDER_NAME);
}

/// Writes the packs and the two manifests of one game.
class GamePacker
{
public:
    GamePacker(const std::string& name, const GameRecipe& game, const std::string& content, const Layout& layout,
               OutputTree& output, BuiltPacks& built)
        : gameName(name), game(game), content(content), output(output), built(built),
          servedFolder(layout.withServer ? ServedFolderOf(name, game) + "/" : ""),
          shippedFolder(fmt::format("{}/{}/{}/", layout.ShippedFolder(), Common::ROOT_FOLDER_NAME, name))
    {}

    std::size_t fileCount = 0, byteCount = 0; ///< Of the packs that `Run` has written.

    /// Answers what the catalogue has to say about the result.
    Json::Map Run()
    {
        resources->Version = game.version;
        // Every pack is read before anything is written. The shipped resource manifest, which says that the game ships
        // at all, goes before the first shipped pack changes and comes back last: a failure or a kill in between leaves
        // a game that does not ship rather than packs that its manifests do not describe, which a first start installs.
        bool changesShipped = false;
        for (const auto& [name, recipe] : game.packs)
            changesShipped |= game.shipped && recipe.native &&
                              output.Existing(shippedFolder + name) != built.Of(gameName, name, recipe, content);
        if (changesShipped)
            output.Remove(shippedFolder + Common::RESOURCES_MANIFEST_FILE_NAME);
        for (const auto& [name, recipe] : game.packs)
            AddPack(name, recipe);

        Json::Map packManifest;
        packManifest["packs"] = ToJson(packs);

        Json::Map facts;
        facts["version"] = std::int64_t{game.version};
        facts["md5_AssetBundle"] =
            PutManifest(Common::MAIN_MANIFEST_FILE_NAME,
                        BuildPack({{std::string(PackManifest::AssetName), Json(packManifest).ToString()}}));
        facts["md5_ResourcesManifest_cfg"] =
            PutManifest(Common::RESOURCES_MANIFEST_FILE_NAME, SimpleJsonWriter::FileContents(resources));
        return facts;
    }

private:
    void AddPack(const std::string& packName, const PackRecipe& recipe)
    {
        const std::string& bytes = built.Of(gameName, packName, recipe, content);
        fileCount += recipe.assets.size();
        byteCount += bytes.size();
        packs[packName] = {Md5Of(bytes), recipe.dependencies};

        ResourcesManifestData::AssetBundle& record = AddRecord(packName, recipe);
        record.Size = std::ssize(bytes);
        if (recipe.compress)
        {
            const std::string path = servedFolder + Compress::GetCompressFileName(packName);
            const std::string compressed = Compressed(bytes, output.Existing(path));
            record.CompressSize = std::ssize(compressed);
            output.Put(path, compressed);
        }
        else if (!servedFolder.empty())
            output.Put(servedFolder + packName, bytes);

        if (game.shipped && recipe.native)
            output.Put(shippedFolder + packName, bytes);
    }

    ResourcesManifestData::AssetBundle& AddRecord(const std::string& name, const PackRecipe& recipe)
    {
        auto& record = *(resources->AssetBundles[name] = New<ResourcesManifestData::AssetBundle>());
        record.AssetBundleName = name;
        record.IsCompress = recipe.compress;
        record.IsNative = recipe.native;
        record.IsPermanent = recipe.permanent;
        for (const std::string& path : recipe.assets)
            if (IsSceneFile(path))
            {
                record.Scenes.push_back(path);
                AddScene(path);
            }
            else
                record.Assets.push_back(ToLower(path));
        return record;
    }

    void AddScene(const std::string& path)
    {
        auto& scene = *(resources->Scenes[StemOf(path)] = New<ResourcesManifestData::Scene>());
        scene.SceneLevelName = StemOf(path);
        scene.ScenePath = path;
        scene.SceneConfigPath = SceneConfig::GetSceneConfigPath(path);
    }

    /// Answers its digest.
    std::string PutManifest(const std::string& name, const std::string& bytes)
    {
        if (!servedFolder.empty())
            output.Put(servedFolder + name, bytes);
        if (game.shipped)
            output.Put(shippedFolder + name, bytes);
        return Md5Of(bytes);
    }

    const std::string gameName;
    const GameRecipe& game;
    const std::string& content;
    OutputTree& output;
    BuiltPacks& built;
    const std::string servedFolder, shippedFolder;

    OrderedMap<PackManifest::Entry> packs;
    const Ref<ResourcesManifestData> resources = New<ResourcesManifestData>();
};

/// The catalogue as its authors wrote it, in which only versions and digests change.
class Catalogue
{
public:
    explicit Catalogue(std::string path) : file(std::move(path))
    {
        if (FileExists(file))
            Naming("", [&] { root = Json::Parse(ReadFile(file)).AsMap(); });
    }

    void Amend(const std::string& game, const Json::Map& facts)
    {
        if (game == Common::MAINAPP)
            return Naming(game + ": ", [&] { Merge(root[game], facts); });

        Naming("gameconfig." + game + ": ", [&] {
            Json::Map games = MapOf(root["gameconfig"]);
            Merge(games[game], facts);
            root["gameconfig"] = games;
        });
    }

    std::string ToString() const { return Json(root).ToString(); }

private:
    static Json::Map MapOf(const Json& json) { return json.IsNull() ? Json::Map() : json.AsMap(); }

    static void Merge(Json& entry, const Json::Map& facts)
    {
        Json::Map merged = MapOf(entry);
        for (const auto& [key, value] : facts)
            merged[key] = value;
        entry = merged;
    }

    template <class Action>
    void Naming(const std::string& place, Action action) const
    {
        try
        {
            action();
        }
        catch (const FormatError& failure)
        {
            throw FormatError(file + ": " + place + failure.what());
        }
    }

    std::string file;
    Json::Map root;
};

/// What the catalogue says of a game that an earlier run packed in the editor's layout, from its manifests; nothing
/// when they are missing.
std::optional<Json::Map> EarlierFacts(const std::string& name, const GameRecipe& game, const Layout& layout,
                                      const OutputTree& output)
{
    Json::Map facts;
    facts["version"] = std::int64_t{game.version};
    const std::string folder = fmt::format("{}/{}/{}/", layout.ShippedFolder(), Common::ROOT_FOLDER_NAME, name);
    for (const auto& [file, key] : {std::pair(Common::MAIN_MANIFEST_FILE_NAME, "md5_AssetBundle"),
                                    std::pair(Common::RESOURCES_MANIFEST_FILE_NAME, "md5_ResourcesManifest_cfg")})
    {
        const std::optional<std::string> bytes = output.Existing(folder + file);
        if (!bytes)
            return std::nullopt;
        facts[key] = Md5Of(*bytes);
    }
    return facts;
}

/// With `only`, packs that game alone, and takes what the catalogue says of the others from what an earlier run left.
std::vector<std::string> PackInto(const std::string& content, const Recipes& games, const std::string& out,
                                  const Layout& layout, BuiltPacks& built, const std::string* only = nullptr)
{
    Catalogue catalogue(content + "/summary.json");

    OutputTree output(out);
    if (!only)
    {
        output.Put(fmt::format("{}/{}", layout.BuiltInFolder(), Font::ResourceName), ReadFile(Font::SystemFile()));
        output.PutAll(layout.BuiltInFolder(), content + "/Assets/Resources");
        output.PutAll(layout.ShippedFolder(), content + "/Shipped");
    }
    std::vector<std::string> lines;
    for (const auto& [name, game] : games)
    {
        if (only && name != *only)
            if (const std::optional<Json::Map> facts = EarlierFacts(name, game, layout, output))
            {
                catalogue.Amend(name, *facts);
                continue;
            }
        GamePacker packer(name, game, content, layout, output, built);
        catalogue.Amend(name, packer.Run());
        lines.push_back(fmt::format("{}: version {}, {} packs, {} files, {} bytes", name, game.version,
                                    game.packs.size(), packer.fileCount, packer.byteCount));
    }

    // The catalogue goes after the packs that it names, and before the old ones go: the tree may be being served.
    const std::string summary = catalogue.ToString();
    output.Put(layout.ShippedFolder() + "/summary.json", summary);
    if (layout.withServer)
        output.Put("server/summary", summary);

    if (only)
    {
        output.RemoveOthers(fmt::format("{}/{}/{}", layout.ShippedFolder(), Common::ROOT_FOLDER_NAME, *only));
        return lines;
    }
    output.RemoveOthers(layout.BuiltInFolder());
    output.RemoveOthers(layout.ShippedFolder());
    if (layout.withServer)
        for (const auto& [name, game] : games)
            output.RemoveOthers(ServedFolderOf(name, game));
    return lines;
}

/// Every game comes with the app, with all its packs, and nothing is compressed.
Recipes ForEditor(Recipes games)
{
    for (auto& [name, game] : games)
    {
        game.shipped = true;
        for (auto& [packName, pack] : game.packs)
        {
            pack.native = true;
            pack.compress = false; // Only a server's copy is compressed.
        }
    }
    return games;
}

Layout EditorLayout()
{
    return {.app = "", .withServer = false};
}
} // namespace

const std::string& BuiltPacks::Of(const std::string& game, const std::string& pack, const PackRecipe& recipe,
                                  const std::string& content)
{
    auto [place, isNew] = bytes.try_emplace(game + "\n" + pack);
    if (isNew)
    {
        std::map<std::string, std::string> files;
        for (const std::string& path : recipe.assets)
            files[path] = ReadFile(content + "/" + path);
        place->second = BuildPack(files);
    }
    return place->second;
}

std::vector<std::string> PackContent(const std::string& content, const std::string& out, BuiltPacks* built)
{
    BuiltPacks own;
    return PackInto(content, ReadRecipes(content), out, {.app = "app/"}, built ? *built : own);
}

void PackForEditor(const std::string& content, const std::string& app, BuiltPacks* built)
{
    BuiltPacks own;
    PackInto(content, ForEditor(ReadRecipes(content)), app, EditorLayout(), built ? *built : own);
}

void PackGameForEditor(const std::string& content, const std::string& app, const std::string& game)
{
    const Recipes games = ForEditor(ReadRecipes(content));
    if (!games.Contains(game))
        return;
    BuiltPacks built;
    PackInto(content, games, app, EditorLayout(), built, &game);
}

void ReadPackingFiles(const std::string& content)
{
    ReadRecipes(content);
    Catalogue catalogue(content + "/summary.json");
}
