/*
 * Keeps the device's record of its games, banners and main app in one JSON file. `Load` builds the
 * object from that file or starts an empty one, lookups work on the maps in memory, and `Save`
 * writes the whole object back. Changes made between the two are lost unless `Save` is called.
 */
#include "shell/catalogue/local_game_state_info.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/json_records.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

#include <chrono>

void LocalGameStateInfo::Describe(Registry& types)
{
    // Covers the type of the records in `mLocalGameStateInfo`, so a caller need not register it
    // separately.
    GameStateInfo::Describe(types);

    types.Class<MainAppStateInfo>("MainApp.MainAppStateInfo")
        .Constructor()
        .Field("minVersion", &MainAppStateInfo::minVersion)
        .Field("version", &MainAppStateInfo::version);

    // Both `GetAdPicTexture` overloads go by one name and differ in their second argument: a
    // number picks a picture by its position, a text picks a subtype.
    types.Class<LocalGameStateInfo>("MainApp.LocalGameStateInfo")
        .Constructor()
        .StaticProperty("localGameStateInfoFileName", &localGameStateInfoFileName)
        .Static("Load", &Load)
        .Field("mLocalGameStateInfo", &LocalGameStateInfo::mLocalGameStateInfo)
        .Field("mLocalBannerInfoDic", &LocalGameStateInfo::mLocalBannerInfoDic)
        .Field("mLocalMainAppStateInfo", &LocalGameStateInfo::mLocalMainAppStateInfo)
        .Event("OnBannerDownloadCallback", &LocalGameStateInfo::OnBannerDownloadCallback)
        .Method("Save", &LocalGameStateInfo::Save)
        .Method("GetGameList", &LocalGameStateInfo::GetGameList)
        .Method("GetGameStateInfo", &LocalGameStateInfo::GetGameStateInfo)
        .Method("GetBannerInfo", &LocalGameStateInfo::GetBannerInfo)
        .Method("DownloadBanner", &LocalGameStateInfo::DownloadBanner)
        .Method("GetBannerTexture", &LocalGameStateInfo::GetBannerTexture)
        .Method("GetAdPicTexture", Overload<const std::string&, int>(&LocalGameStateInfo::GetAdPicTexture))
        .Method("GetAdPicTexture",
                Overload<const std::string&, const std::string&>(&LocalGameStateInfo::GetAdPicTexture));
}

std::string LocalGameStateInfo::localGameStateInfoFileName()
{
    return Engine::Current().DataFolder() + "/localgamestateinfo.json";
}

Ref<LocalGameStateInfo> LocalGameStateInfo::Load()
{
    const std::string file = localGameStateInfoFileName();
    // A missing file becomes an empty text and so takes the same path as a blank one.
    const std::string text = FileExists(file) ? ReadFile(file) : "";
    try
    {
        // Blank text is not given to the parser, which would report it as malformed. A parse that
        // yields null also falls through to the new, empty record.
        if (!Trim(WithoutByteOrderMark(text)).empty())
            if (auto state = FromJsonText<Ref<LocalGameStateInfo>>(text))
                return state;
        return New<LocalGameStateInfo>();
    }
    catch (const FormatError& failure)
    {
        // Thrown again as the same type, so callers can still catch `FormatError`, now with the
        // path of the file that did not parse.
        throw FormatError(file + ": " + failure.what());
    }
}

void LocalGameStateInfo::Save()
{
    using namespace std::chrono;
    // A steady clock, since a change of the system time during the write would distort the
    // measured duration.
    const auto start = steady_clock::now();
    WriteFile(localGameStateInfoFileName(), ToJson(Ref(this)).ToString());
    const auto taken = duration_cast<milliseconds>(steady_clock::now() - start);
    Log::Message(fmt::format("LocalGameStateInfo Save use {0}ms", taken.count() % 1000));
}

std::vector<std::string> LocalGameStateInfo::GetGameList() const
{
    std::vector<std::string> names;
    // The names are copied, so a caller may change the map while it goes through the list.
    for (const auto& [name, state] : mLocalGameStateInfo)
        names.push_back(name);
    return names;
}

Ref<GameStateInfo> LocalGameStateInfo::GetGameStateInfo(std::string_view gamename) const
{
    // The `Ref` shares the record with the map: what a caller changes through it is what the next
    // `Save` writes.
    return mLocalGameStateInfo.ValueOf(gamename);
}

Ref<BannerInfo> LocalGameStateInfo::GetBannerInfo(std::string_view gamename) const
{
    return mLocalBannerInfoDic.ValueOf(gamename);
}
