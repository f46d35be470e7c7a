#pragma once

#include "packs/files/side_file.h"

class Registry;

/// The contents of a "DownloadCache.cfg".
struct DownloadCacheData final : Object
{
    struct AssetBundle final : Object
    {
        std::string AssetBundleName;
        std::string Hash; ///< As the pack manifest has it.
    };

    OrderedMap<Ref<AssetBundle>> AssetBundles;
};

/// The packs that an unfinished update has already put on disk, complete.
class DownloadCache final : public SideFile<DownloadCacheData>
{
public:
    static void Describe(Registry& types);

    bool HasData() const { return !Data->AssetBundles.empty(); }
    bool IsExist(std::string_view assetbundle) const { return Data->AssetBundles.Contains(assetbundle); }
    std::optional<std::string> GetHash(std::string_view assetbundle) const;
};
