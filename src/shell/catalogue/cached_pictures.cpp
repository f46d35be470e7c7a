// The members of the local records that bring their pictures up to the catalogue, and read them back.
//
// Scripts run while a download waits, and may change the catalogue and the records. So the routines walk copies of the
// catalogue's lists, and note what they asked for rather than what the catalogue says by then.

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "shell/catalogue/picture_cache.h"
#include "shell/launch/game_manager.h"

namespace
{
bool Failed(const Ref<FileDownload>& download)
{
    // No download at all counts as a failed one.
    return !download || download->IsFailed();
}

/// Which file of a picture is meant.
struct Edition
{
    // Copies the two values, so a change to the catalogue's record during a wait does not reach
    // them.
    explicit Edition(const auto& record) : filename(record.filename), version(record.version) {}

    void CopyTo(auto& record) const
    {
        record.filename = filename;
        // The version is held in 64 bits and goes back to whatever type the record uses.
        record.version = static_cast<decltype(record.version)>(version);
    }

    std::string filename;
    std::int64_t version;
};

/// The local entry at that position, which is made when there is none.
Ref<AdPicInfo> LocalEntry(std::vector<Ref<AdPicInfo>>& entries, std::size_t position, const AdPicInfo& listed)
{
    // The list grows to reach the position and never shrinks: with one entry and position 3 it
    // becomes four long, with 1 to 3 null. The reference below is taken afterwards, since growing
    // may move the entries.
    entries.resize(std::max(entries.size(), position + 1));
    Ref<AdPicInfo>& entry = entries[position];
    if (!entry)
    {
        // The version is left out, so the new entry does not claim an edition that has not been
        // fetched.
        entry = New<AdPicInfo>();
        entry->type = listed.type;
        entry->filename = listed.filename;
        entry->subtype = listed.subtype;
    }
    return entry;
}

Ref<BannerInfo> LocalEntry(OrderedMap<Ref<BannerInfo>>& entries, const BannerInfo& listed)
{
    Ref<BannerInfo>& entry = entries[listed.app];
    if (!entry)
    {
        entry = New<BannerInfo>();
        entry->app = listed.app;
        entry->filename = listed.filename;
        entry->url_prefix = listed.url_prefix;
    }
    return entry;
}
/// A game's local state, which the pictures of a game that has none cannot come from.
const GameStateInfo& StateOf(const LocalGameStateInfo& states, const std::string& gameName)
{
    const Ref<GameStateInfo> state = states.GetGameStateInfo(gameName);
    if (!state)
        throw NullReferenceError(fmt::format("there is no local state of the game \"{}\"", gameName));
    // The reference is good only as long as `states` keeps this state.
    return *state;
}
} // namespace

Ref<Texture2D> GameStateInfo::GetIcon() const
{
    const PictureCache cache = PictureCache::Icons(gameName);
    const std::string filename = iconInfo ? iconInfo->filename : "";
    Log::Message(cache.PathOf(filename));
    return cache.Read(filename);
}

Routine GameStateInfo::DownloadIcon()
{
    const Ref<AppResInfo> game = GameManager::Instance()->GetAppResInfo(gameName);
    const Edition wanted(*game->icon);
    const PictureCache cache = PictureCache::Icons(gameName);

    // A local version 3 against a listed 5 is fetched again; a local 5 against a listed 4 is kept,
    // as long as its file is there.
    if (!iconInfo || !cache.Has(iconInfo->filename) || iconInfo->version < wanted.version)
    {
        // For the game "foo" at version 5 this ends in "/icon/foo/5/"; the filename is passed
        // apart.
        const std::string url = fmt::format("{}/icon/{}/{}/", game->url_prefix, gameName, wanted.version);
        const Ref<FileDownload> download = cache.Fetch(url, wanted.filename);
        co_await download;
        // This run has not touched the record yet, so the next one finds the same reason to fetch
        // and tries again.
        if (Failed(download))
            co_return Log::Error("download error icon :" + gameName + " error: download Error url:" + url +
                                 wanted.filename);

        // Tested again, as a script may have set the record during the wait.
        if (!iconInfo)
            iconInfo = New<IconInfo>();
        // The record changes only once the file is there, and before the callback, so listeners
        // see the new filename and version.
        wanted.CopyTo(*iconInfo);
        OnIconDownloadCallback(iconInfo);
        Log::Message("save icon :" + gameName);
    }
    co_await NextFrame();
}

Routine GameStateInfo::DownloadAdPic()
{
    const Ref<AppResInfo> game = GameManager::Instance()->GetAppResInfo(gameName);
    // The copy fixes length and order, but its entries are still the catalogue's own records;
    // hence `wanted` below.
    const std::vector<Ref<AdPicInfo>> pictures = game->adPic;
    const PictureCache cache = PictureCache::AdPics(gameName);

    for (int sortNo = 0; sortNo < std::ssize(pictures); ++sortNo)
    {
        // A null in the catalogue still gets a local entry, so that a position means the same in
        // both lists.
        const Ref<AdPicInfo> listed = pictures[sortNo] ? pictures[sortNo] : New<AdPicInfo>();
        const Ref<AdPicInfo> local = LocalEntry(adPic, sortNo, *listed);
        if (!pictures[sortNo] || listed->type != "image")
            continue;

        const Edition wanted(*listed);
        const bool stale = !cache.Has(wanted.filename) || local->version < wanted.version || local->type == "video";
        if (stale)
        {
            const std::string url =
                fmt::format("{}/adc/{}/{}/{}/", game->url_prefix, listed->subtype, gameName, wanted.version);
            const Ref<FileDownload> download = cache.Fetch(url, wanted.filename);
            co_await download;
            // A failure ends the routine, so later pictures wait for another run; the earlier ones
            // keep their new records.
            if (Failed(download))
                co_return Log::Error("download error AdPic :" + gameName + " error: download Error" + url +
                                     wanted.filename);
            Log::Message("save AdPic :" + gameName);
        }

        // Copied even without a fetch, because `GetAdPicTexture` can choose by subtype.
        local->subtype = listed->subtype;
        // The file may be there already from another position. If the catalogue swaps a.png and
        // b.png, both at version 1, nothing is fetched, but both records take their new names and
        // listeners are told.
        if (stale || local->filename != wanted.filename)
        {
            wanted.CopyTo(*local);
            OnAdPicDownloadCallback(local, sortNo);
        }
    }
    co_await NextFrame();
}

Routine LocalGameStateInfo::DownloadBanner()
{
    // Without a summary there is no list to walk, so this looks again each frame until one is
    // there.
    while (!GameManager::Instance()->SummaryInfo)
        co_await NextFrame();

    const std::vector<Ref<BannerInfo>> banners = GameManager::Instance()->SummaryInfo->banner;
    for (const Ref<BannerInfo>& listed : banners)
    {
        if (!listed)
            continue;

        const Ref<BannerInfo> local = LocalEntry(mLocalBannerInfoDic, *listed);
        const PictureCache cache = PictureCache::Banners(listed->app);
        const Edition wanted(*listed);
        const bool stale = !cache.Has(wanted.filename) || local->version < wanted.version;
        if (stale)
        {
            const std::string url = fmt::format("{}/banner/{}/{}/", listed->url_prefix, listed->app, wanted.version);
            const Ref<FileDownload> download = cache.Fetch(url, wanted.filename);
            co_await download;
            if (Failed(download))
                co_return Log::Error("download error banner :" + wanted.filename + " error: download Error" + url +
                                     wanted.filename);
        }

        if (stale || local->filename != wanted.filename)
        {
            wanted.CopyTo(*local);
            // The entry is put back, in case a script removed or replaced it during the wait.
            mLocalBannerInfoDic[listed->app] = local;
            OnBannerDownloadCallback(local);
        }
        if (stale)
            Log::Message("save banner :" + wanted.filename);
        co_await NextFrame();
    }

    Save();
    co_await NextFrame();
}

Ref<Texture2D> LocalGameStateInfo::GetBannerTexture(const std::string& gameName) const
{
    const Ref<BannerInfo> banner = GetBannerInfo(gameName);
    if (!banner)
        throw NullReferenceError(fmt::format("there is no banner of the game \"{}\"", gameName));
    return PictureCache::Banners(gameName).Read(banner->filename);
}

std::optional<std::vector<Ref<Texture2D>>> LocalGameStateInfo::GetAdPicTexture(const std::string& gameName,
                                                                               const std::string& subType) const
{
    // Null means that no entry has this subtype, an empty list that none of the matching files
    // gave a texture. Pictures without one are left out, so an index here is not a position in
    // `adPic`.
    std::optional<std::vector<Ref<Texture2D>>> textures;
    for (const Ref<AdPicInfo>& entry : std::vector(StateOf(*this, gameName).adPic))
    {
        if (!entry || entry->subtype != subType)
            continue;
        if (!textures)
            textures.emplace();
        if (const Ref<Texture2D> texture = PictureCache::AdPics(gameName).Read(entry->filename))
            textures->push_back(texture);
    }
    return textures;
}

Ref<Texture2D> LocalGameStateInfo::GetAdPicTexture(const std::string& gameName, int sortNo) const
{
    const std::vector<Ref<AdPicInfo>>& entries = StateOf(*this, gameName).adPic;
    // A position outside the list gives null, while a game without local state throws in
    // `StateOf`.
    if (sortNo < 0 || sortNo >= std::ssize(entries) || !entries[sortNo])
        return nullptr;
    return PictureCache::AdPics(gameName).Read(entries[sortNo]->filename);
}
