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
               OutputTree& output)
        : game(game), content(content), output(output),
          servedFolder(layout.withServer ? ServedFolderOf(name, game) + "/" : ""),
          shippedFolder(fmt::format("{}/{}/{}/", layout.ShippedFolder(), Common::ROOT_FOLDER_NAME, name))
    {}

    std::size_t fileCount = 0, byteCount = 0; ///< Of the packs that `Run` has written.

    /// Answers what the catalogue has to say about the result.
    Json::Map Run()
    {
        resources->Version = game.version;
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
    void AddPack(const std::string& name, const PackRecipe& recipe)
    {
        std::map<std::string, std::string> files;
        for (const std::string& path : recipe.assets)
            files[path] = ReadFile(content + "/" + path);
        const std::string bytes = BuildPack(files);
        fileCount += files.size();
        byteCount += bytes.size();
        packs[name] = {Md5Of(bytes), recipe.dependencies};

        ResourcesManifestData::AssetBundle& record = AddRecord(name, recipe);
        record.Size = std::ssize(bytes);
        if (recipe.compress)
        {
            const std::string path = servedFolder + Compress::GetCompressFileName(name);
            const std::string compressed = Compressed(bytes, output.Existing(path));
            record.CompressSize = std::ssize(compressed);
            output.Put(path, compressed);
        }
        else if (!servedFolder.empty())
            output.Put(servedFolder + name, bytes);

        if (game.shipped && recipe.native)
            output.Put(shippedFolder + name, bytes);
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

    const GameRecipe& game;
    const std::string& content;
    OutputTree& output;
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

std::vector<std::string> PackInto(const std::string& content, const Recipes& games, const std::string& out,
                                  const Layout& layout)
{
    Catalogue catalogue(content + "/summary.json");

    OutputTree output(out);
    output.Put(fmt::format("{}/{}", layout.BuiltInFolder(), Font::ResourceName), ReadFile(Font::SystemFile()));
    output.PutAll(layout.BuiltInFolder(), content + "/Assets/Resources");
    output.PutAll(layout.ShippedFolder(), content + "/Shipped");
    std::vector<std::string> lines;
    for (const auto& [name, game] : games)
    {
        GamePacker packer(name, game, content, layout, output);
        catalogue.Amend(name, packer.Run());
        lines.push_back(fmt::format("{}: version {}, {} packs, {} files, {} bytes", name, game.version,
                                    game.packs.size(), packer.fileCount, packer.byteCount));
    }

    // The catalogue goes after the packs that it names, and before the old ones go: the tree may be being served.
    const std::string summary = catalogue.ToString();
    output.Put(layout.ShippedFolder() + "/summary.json", summary);
    if (layout.withServer)
        output.Put("server/summary", summary);

    output.RemoveOthers(layout.BuiltInFolder());
    output.RemoveOthers(layout.ShippedFolder());
    if (layout.withServer)
        for (const auto& [name, game] : games)
            output.RemoveOthers(ServedFolderOf(name, game));
    return lines;
}
} // namespace

std::vector<std::string> PackContent(const std::string& content, const std::string& out)
{
    return PackInto(content, ReadRecipes(content), out, {.app = "app/"});
}

void PackForEditor(const std::string& content, const std::string& app)
{
    Recipes games = ReadRecipes(content);
    for (auto& [name, game] : games)
    {
        game.shipped = true;
        for (auto& [packName, pack] : game.packs)
        {
            pack.native = true;
            pack.compress = false; // Only a server's copy is compressed.
        }
    }
    PackInto(content, games, app, {.app = "", .withServer = false});
}
