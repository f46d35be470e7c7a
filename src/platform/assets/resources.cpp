/*
 * Serves the files of the engine's built-in folder as an asset source, under paths that begin with
 * `Prefix`. `FileOf` turns such a path into a real file, and `Resources::Load` finds the extension
 * that a name leaves out before it loads through the shared source.
 */
#include "platform/assets/resources.h"

#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

namespace
{
const std::string_view Prefix = "Assets/Resources/";

class BuiltInSource final : public AssetSource
{
public:
    std::optional<std::string> Locate(std::string_view path) const override
    {
        // The order matters: `FileOf` cuts off the prefix unseen, and an unsafe name must not
        // reach the file system.
        const bool exists = path.starts_with(Prefix) && IsSafeName(path) && FileExists(FileOf(path));
        return exists ? std::optional(std::string(path)) : std::nullopt;
    }

    std::vector<std::string> Paths() const override
    {
        std::vector<std::string> paths = ListFilesRecursively(Engine::Current().BuiltInFolder());
        for (std::string& path : paths)
            path.insert(0, Prefix);
        return paths;
    }

    std::string Read(const std::string& path, std::size_t largest) const override
    {
        return ReadSourceFile(FileOf(path), largest);
    }
    std::optional<FileOrigin> Origin(const std::string& path) const override { return FileOrigin{FileOf(path)}; }

    // The path must begin with `Prefix`, which is dropped by length and not compared.
    static std::string FileOf(std::string_view path)
    {
        return fmt::format("{}/{}", Engine::Current().BuiltInFolder(), path.substr(Prefix.size()));
    }
};

struct BuiltIn
{
    Ref<BuiltInSource> source = New<BuiltInSource>();
};
} // namespace

AssetSource& Resources::Source()
{
    return *State<BuiltIn>().source;
}

Ref<EngineObject> Resources::Load(std::string_view name, const TypeInfo& type)
{
    if (!IsSafeName(name))
        return nullptr;

    const std::string path = fmt::format("{}{}", Prefix, name);
    // For "Prefab/TipsPop" this lists the folder "Prefab", where "TipsPop.prefab" has the right
    // stem, and loads "Assets/Resources/Prefab/TipsPop.prefab". Where several files share the
    // stem, the first that yields an asset of `type` wins.
    for (const std::string& file : ListFiles(FolderOf(BuiltInSource::FileOf(path))))
        if (StemOf(file) == FileNameOf(path))
            if (const Ref<EngineObject> asset = Source().Load(path + ExtensionOf(file), type))
                return asset;
    return nullptr;
}

void Resources::Describe(Registry& types)
{
    types.Statics("Resources")
        .Static("Load", [](std::string_view name) { return Load(name); })
        .Static("Load", [](std::string_view name, const TypeInfo& type) { return Load(name, type); })
        .Static("UnloadUnusedAssets", &UnloadUnusedAssets);
}
