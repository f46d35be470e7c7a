/*
 * Keeps a table from file extension to loaders and fills assets from JSON. FindAssetLoader picks
 * an entry for a path and a wanted type, and the JSON loaders end in Fill, which sets the members
 * and then calls OnLoaded.
 */
#include "platform/assets/asset_loaders.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/reflect/json_records.h"
#include "platform/reflect/registry.h"

namespace
{
struct Loaders
{
    StringMap<std::vector<LoaderChoice>> byExtension;
};

void Fill(Asset& asset, const Json& json, const AssetFile& file, std::initializer_list<std::string_view> reserved)
{
    // An unknown key is an error, so keys that are not members, such as "type", must be passed as
    // reserved.
    JsonReader reader(JsonReader::UnknownKeys::Refuse, [&](const std::string& path, const TypeInfo& wanted) {
        return Ref<Object>(file.source.Resolve(path, wanted));
    });
    reader.ReadInto(json, asset, reserved);
    asset.OnLoaded();
}
} // namespace

void AddAssetLoader(std::string_view extension, const TypeInfo& type, AssetLoader loader, std::size_t largest)
{
    State<Loaders>().byExtension[std::string(extension)].push_back({&type, loader, largest});
}

// The result points into the table, so adding another loader for the same extension may invalidate
// it.
const LoaderChoice* FindAssetLoader(std::string_view path, const TypeInfo& wanted)
{
    const auto& byExtension = State<Loaders>().byExtension;
    const auto found = byExtension.find(ToLower(ExtensionOf(path)));
    if (found == byExtension.end())
        return nullptr;

    // Loaders sure to give a `wanted` go first. A request for a subclass of Asset from a ".asset"
    // file is met only by the second loop.
    for (const LoaderChoice& choice : found->second)
        if (choice.type->Is(wanted))
            return &choice;

    // Such a loader learns the exact type only from the file.
    for (const LoaderChoice& choice : found->second)
        if (wanted.Is(*choice.type))
            return &choice;
    return nullptr;
}

void ReadJsonAsset(const AssetFile& file, Asset& asset)
{
    Fill(asset, Json::Parse(file.Read()), file, {});
}

const TypeInfo& TypeNamedIn(const Json& json, const TypeInfo& base)
{
    const std::string& name = json.At("type").AsString();
    const TypeInfo* type = State<Registry>().Find(name);
    if (!type || !type->create || !type->Is(base))
        throw FormatError(fmt::format("\"{}\" is not a known type of {}", name, base.name));
    return *type;
}

Ref<EngineObject> LoadDataAsset(const AssetFile& file)
{
    const Json json = Json::Parse(file.Read());
    const Ref<Asset> asset = TypeNamedIn(json, TypeOf<Asset>()).create().As<Asset>();
    Fill(*asset, json, file, {"type"});
    return asset;
}
