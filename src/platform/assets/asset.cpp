/*
 * Describes the two basic asset types to the registry and ties their file extensions to loaders.
 */
#include "platform/assets/asset.h"

#include "platform/assets/asset_loaders.h"
#include "platform/reflect/registry.h"

void Asset::Describe(Registry& types)
{
    types.Class<Asset, EngineObject>("Asset");
    AddAssetLoader(".asset", TypeOf<Asset>(), LoadDataAsset);
}

void TextAsset::Describe(Registry& types)
{
    types.Class<TextAsset, Asset>("TextAsset").Property("text", &TextAsset::Text).Property("bytes", &TextAsset::Bytes);

    // All five share one loader, which keeps the bytes as read; a byte order mark is dropped only
    // in Text.
    for (const std::string_view extension : {".txt", ".json", ".xml", ".csv", ".bytes"})
        AddAssetLoader(extension, TypeOf<TextAsset>(), [](const AssetFile& file) -> Ref<EngineObject> {
            return New<TextAsset>(file.Read(), file.path);
        });
}
