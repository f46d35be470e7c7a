/*
 * Builds a made-up game release in memory and puts it on a test server. `Files` is the common
 * source: serving and the catalogue entry both start from it, so the hashes describe the manifests
 * that are served. The tree functions move such file maps to and from disk.
 */
#include "support/test_release.h"

#include "platform/assets/pack.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/lzma.h"

namespace
{
Json Record(std::initializer_list<std::pair<std::string_view, Json>> fields)
{
    Json::Map map;
    for (const auto& [key, value] : fields)
        map[key] = value;
    return map;
}
} // namespace

FileTree ReadTree(const std::string& folder)
{
    FileTree files;
    for (const std::string& name : ListFilesRecursively(folder))
        files[name] = ReadFile(folder + "/" + name);
    return files;
}

void WriteTree(const std::string& folder, const FileTree& files)
{
    for (const auto& [name, bytes] : files)
        WriteFile(folder + "/" + name, bytes);
}

// Hash and size always describe the plain bytes, even for a compressed pack. The compressed size
// is 0 for a pack that is not compressed.
FileTree TestRelease::Files() const
{
    FileTree files;
    Json::Map hashes, descriptions;
    for (const Pack& pack : packs)
    {
        files[pack.name] = pack.bytes;
        hashes[pack.name] = Record({{"hash", Md5Of(pack.bytes)}});
        descriptions[pack.name] = Record({{"AssetBundleName", pack.name},
                                          {"Size", std::ssize(pack.bytes)},
                                          {"CompressSize", pack.compressed ? std::ssize(LzmaCompress(pack.bytes)) : 0},
                                          {"IsCompress", pack.compressed},
                                          {"IsNative", pack.native}});
    }
    // The manifest of hashes is itself wrapped in a pack, while the other one is plain JSON text.
    files["AssetBundle"] = BuildPack({{"AssetBundleManifest", Record({{"packs", hashes}}).ToString()}});
    files["ResourcesManifest.cfg"] = Record({{"Version", version}, {"AssetBundles", descriptions}}).ToString();
    return files;
}

std::string TestRelease::PathOf(const std::string& file) const
{
    return fmt::format("/game/{}/{}/AssetBundle/{}", game, version, file);
}

void TestRelease::ServeOn(TestServer& server) const
{
    FileTree files = Files();
    for (const Pack& pack : packs)
        if (pack.compressed)
            files[pack.name + ".7z"] = LzmaCompress(files.extract(pack.name).mapped());
    for (const auto& [name, bytes] : files)
        server.Serve(PathOf(name), bytes);
}

GameRelease TestRelease::CatalogueEntry() const
{
    const FileTree files = Files();
    return {version, Md5Of(files.at("AssetBundle")), Md5Of(files.at("ResourcesManifest.cfg"))};
}
