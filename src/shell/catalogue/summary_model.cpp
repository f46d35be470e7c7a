/*
 * Registers the records of the catalogue, so that a JSON text can be read into them and scripts
 * can use them. The pictures and the per-app records are registered first, then the model that
 * holds them. Each registered name is a key of the service's JSON, so changing one here breaks the
 * match with what the server sends.
 */
#include "shell/catalogue/summary_model.h"

#include "platform/reflect/registry.h"

namespace
{
void DescribePictures(Registry& types)
{
    // The device's own state file holds `IconInfo`, `AdPicInfo` and `BannerInfo` too, so a renamed
    // key would also stop matching the files that are already saved.
    types.Class<IconInfo>("MainApp.IconInfo")
        .Constructor()
        .Field("filename", &IconInfo::filename)
        .Field("version", &IconInfo::version);

    types.Class<AdPicInfo>("MainApp.AdPicInfo")
        .Constructor()
        .Field("type", &AdPicInfo::type)
        .Field("filename", &AdPicInfo::filename)
        .Field("version", &AdPicInfo::version)
        .Field("subtype", &AdPicInfo::subtype);

    types.Class<BannerInfo>("MainApp.BannerInfo")
        .Constructor()
        .Field("app", &BannerInfo::app)
        .Field("url_prefix", &BannerInfo::url_prefix)
        .Field("filename", &BannerInfo::filename)
        .Field("version", &BannerInfo::version);
}

void DescribeApps(Registry& types)
{
    // `icon` and `adPic` refer to the types that `DescribePictures` registers.
    types.Class<AppResInfo>("MainApp.AppResInfo")
        .Constructor()
        .Field("version", &AppResInfo::version)
        .Field("minMainVersion", &AppResInfo::minMainVersion)
        .Field("md5_AssetBundle", &AppResInfo::md5_AssetBundle)
        .Field("md5_ResourcesManifest_cfg", &AppResInfo::md5_ResourcesManifest_cfg)
        .Field("icon", &AppResInfo::icon)
        .Field("adPic", &AppResInfo::adPic)
        .Field("url_prefix", &AppResInfo::url_prefix)
        .Field("ab_urlprefix", &AppResInfo::ab_urlprefix)
        .Field("showName", &AppResInfo::showName);

    // The key here is `minVersion`, while a game's record has `minMainVersion`; the two are not
    // interchangeable.
    types.Class<MainAppResInfo>("MainApp.MainAppResInfo")
        .Constructor()
        .Field("minVersion", &MainAppResInfo::minVersion)
        .Field("version", &MainAppResInfo::version)
        .Field("md5_AssetBundle", &MainAppResInfo::md5_AssetBundle)
        .Field("md5_ResourcesManifest_cfg", &MainAppResInfo::md5_ResourcesManifest_cfg)
        .Field("url_prefix", &MainAppResInfo::url_prefix)
        .Field("ab_urlprefix", &MainAppResInfo::ab_urlprefix);
}
} // namespace

void SummaryModel::Describe(Registry& types)
{
    DescribePictures(types);
    DescribeApps(types);

    // `gamelist` holds only names, and the records are in `gameconfig`, so a listed name may have
    // no record. `isLoadFinish` is registered as a static for scripts to see when a load has
    // ended; `serviceOverride` and `Read` are not registered here and stay with the native code.
    types.Class<SummaryModel>("MainApp.SummaryModel")
        .Constructor()
        .StaticField("isLoadFinish", &Statics::isLoadFinish)
        .Static("Load", &Load)
        .Field("banner", &SummaryModel::banner)
        .Field("gamelist", &SummaryModel::gamelist)
        .Field("appver", &SummaryModel::appver)
        .Field("upurl", &SummaryModel::upurl)
        .Field("img_prefix", &SummaryModel::img_prefix)
        .Field("mainapp", &SummaryModel::mainapp)
        .Field("gameconfig", &SummaryModel::gameconfig)
        .Field("otherinfo", &SummaryModel::otherinfo)
        .Field("infoVersion", &SummaryModel::infoVersion);
}
