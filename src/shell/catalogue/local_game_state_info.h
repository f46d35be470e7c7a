#pragma once

#include "shell/catalogue/game_state_info.h"

struct MainAppStateInfo final : Object
{
    std::string minVersion;
    std::int64_t version = 0;
};

/// What the device has of every game. It reaches its file only through `Save`.
class LocalGameStateInfo final : public Object
{
public:
    static void Describe(Registry& types);

    static std::string localGameStateInfoFileName();

    /// A new, empty one when the file is missing or holds nothing. Throws `FormatError` when it does not parse.
    static Ref<LocalGameStateInfo> Load();

    /// Throws `IoError`.
    void Save();

    std::vector<std::string> GetGameList() const;

    // Null for an unknown game.
    Ref<GameStateInfo> GetGameStateInfo(std::string_view gamename) const;
    Ref<BannerInfo> GetBannerInfo(std::string_view gamename) const;

    /// Waits for a catalogue, brings the cached banners up to it, and saves. A download that fails ends it unsaved.
    Routine DownloadBanner();

    // New textures of cached pictures; null for a missing one. A game without a record is a `NullReferenceError`.
    Ref<Texture2D> GetBannerTexture(const std::string& gameName) const;
    Ref<Texture2D> GetAdPicTexture(const std::string& gameName, int sortNo) const;

    /// Those of that subtype that are in the cache; nothing when the game has no entry of the subtype.
    std::optional<std::vector<Ref<Texture2D>>> GetAdPicTexture(const std::string& gameName,
                                                               const std::string& subType) const;

    OrderedMap<Ref<GameStateInfo>> mLocalGameStateInfo;
    OrderedMap<Ref<BannerInfo>> mLocalBannerInfoDic; ///< The banners that are in the cache, by their game.
    Ref<MainAppStateInfo> mLocalMainAppStateInfo;

    Event<void(Ref<BannerInfo> banner)> OnBannerDownloadCallback;
};
