#include "packs/files/download_cache.h"

#include "platform/reflect/registry.h"

void DownloadCache::Describe(Registry& types)
{
    using Entry = DownloadCacheData::AssetBundle;
    types.Class<Entry>("DownloadCacheData.AssetBundle")
        .Constructor()
        .Field("AssetBundleName", &Entry::AssetBundleName)
        .Field("Hash", &Entry::Hash);

    types.Class<DownloadCacheData>("DownloadCacheData")
        .Constructor()
        .Field("AssetBundles", &DownloadCacheData::AssetBundles);

    DescribeSideFile(types.Class<DownloadCache>("DownloadCache"))
        .Method("HasData", &DownloadCache::HasData)
        .Method("IsExist", &DownloadCache::IsExist)
        .Method("GetHash", &DownloadCache::GetHash);
}

std::optional<std::string> DownloadCache::GetHash(std::string_view assetbundle) const
{
    const auto entry = Data->AssetBundles.ValueOf(assetbundle);
    return entry ? std::optional(entry->Hash) : std::nullopt;
}
