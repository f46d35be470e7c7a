#pragma once

#include "platform/base/maps.h"
#include "platform/scene/routine.h"

#include <cstdint>
#include <optional>

class Registry;

// The catalogue ("summary") as the collection service sends it: the fields are its JSON keys. Any record in it may be
// null, since it comes from a server.

struct IconInfo final : Object
{
    std::string filename;
    std::int64_t version = 0;
};

/// An advertising picture of a game.
struct AdPicInfo final : Object
{
    std::string type = "image"; ///< Or "video".
    std::string filename;
    std::int64_t version = 0;
    std::string subtype; ///< Groups pictures, and is a step of their URL.
};

struct BannerInfo final : Object
{
    std::string app; ///< The game it belongs to.
    std::string url_prefix;
    std::string filename;
    int version = 0;
};

/// One game.
struct AppResInfo final : Object
{
    std::int64_t version = 0; ///< Of its packs; a step of their URL.
    std::string minMainVersion;
    std::string md5_AssetBundle, md5_ResourcesManifest_cfg;
    Ref<IconInfo> icon;
    std::vector<Ref<AdPicInfo>> adPic;
    std::string url_prefix; ///< The base of its pictures' URLs.
    std::string ab_urlprefix;
    std::string showName;
};

struct MainAppResInfo final : Object
{
    std::string minVersion;
    std::int64_t version = 0;
    std::string md5_AssetBundle, md5_ResourcesManifest_cfg;
    std::string url_prefix, ab_urlprefix;
};

class SummaryModel final : public Object
{
public:
    static void Describe(Registry& types);

    /// `State<SummaryModel::Statics>()`.
    struct Statics
    {
        bool isLoadFinish = false; ///< A load has ended, with or without a catalogue.

        /// The base URL of the collection service, in place of both that the settings give.
        std::optional<std::string> serviceOverride;
    };

    /// Sets the game manager's `SummaryInfo` from the first source that has a catalogue: the collection service, the
    /// stored copy of its last good answer, or the shipped file. When none has, it stays as it was.
    static Routine Load(std::string mainAppName);

    /// The catalogue that `text` holds. Throws `FormatError` for text that does not parse, is too large, or lacks what
    /// the menu needs: a game list and the main app's record.
    static Ref<SummaryModel> Read(std::string_view text);

    /// In bytes: the most that is read of the service's answer.
    static constexpr std::size_t LargestText = 8 << 20;

    std::vector<Ref<BannerInfo>> banner;
    std::vector<std::string> gamelist;
    std::string appver;
    std::string upurl; ///< Where to get a newer app.
    std::string img_prefix;
    Ref<MainAppResInfo> mainapp;
    OrderedMap<Ref<AppResInfo>> gameconfig;
    std::string otherinfo;
    std::int64_t infoVersion = 0;
};
