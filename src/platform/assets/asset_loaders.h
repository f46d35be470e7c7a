#pragma once

#include "platform/assets/asset_source.h"

class Json;

/// What a loader is given.
struct AssetFile
{
    AssetSource& source;
    std::string path;
    std::size_t largest = AssetSource::LargestFile; ///< The longest file that the loader accepts, in bytes.

    std::string Read() const { return source.Read(path, largest); }
};

/// Makes the asset or throws; the caller names the asset and adds the file's path to the failure.
using AssetLoader = Ref<EngineObject> (*)(const AssetFile& file);

/// Teaches the engine a kind of file; `extension` is in lower case with its dot. A folder calls this where it describes
/// its types. When an extension has several loaders, the first whose `type` fits the request is used. A file longer
/// than `largest` bytes is refused before more of it is read.
void AddAssetLoader(std::string_view extension, const TypeInfo& type, AssetLoader loader,
                    std::size_t largest = AssetSource::LargestFile);

struct LoaderChoice
{
    const TypeInfo* type;
    AssetLoader load;
    std::size_t largest;
};

/// Null when no loader makes a `wanted` of such a file.
const LoaderChoice* FindAssetLoader(std::string_view path, const TypeInfo& wanted);

/// Fills `asset` from a JSON file whose keys are its saved members, then calls its `OnLoaded`. Other assets are
/// referred to by their path.
void ReadJsonAsset(const AssetFile& file, Asset& asset);

/// The loader of such files: `AddAssetLoader(".mat", TypeOf<Material>(), LoadJsonAsset<Material>)`.
template <std::derived_from<Asset> T>
Ref<EngineObject> LoadJsonAsset(const AssetFile& file)
{
    Ref<T> asset = New<T>();
    ReadJsonAsset(file, *asset);
    return asset;
}

/// The loader of ".asset" files.
Ref<EngineObject> LoadDataAsset(const AssetFile& file);

/// The subclass of `base` that a JSON object names under "type". Throws `FormatError` unless one can be made.
const TypeInfo& TypeNamedIn(const Json& json, const TypeInfo& base);
