/*
 * Maps a game, a kind of picture and a file name to a path in the temporary cache, and reads or
 * downloads the file there. Every path goes through the name checks here, because the names come
 * from a server.
 */
#include "shell/catalogue/picture_cache.h"

#include "core/pictures/picture_files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

std::string PictureCache::Folder() const
{
    // Only the game needs the check: the kind is one of the literals that the factories in the
    // header pass.
    RequireSafeName(game);
    return fmt::format("{}/{}/{}/", Engine::Current().TemporaryCacheFolder(), game, kind);
}

std::string PictureCache::PathOf(const std::string& filename) const
{
    // The names are tested before `Folder` is called, so its exception cannot arise here and an
    // unsafe name gives an empty path.
    return IsSafeName(game) && IsSafeName(filename) ? Folder() + filename : "";
}

bool PictureCache::Has(const std::string& filename) const
{
    return FileExists(PathOf(filename));
}

Ref<Texture2D> PictureCache::Read(const std::string& filename) const
{
    const std::string path = PathOf(filename);
    try
    {
        return GameUtils::GetTexture(path);
    }
    catch (const FormatError& failure)
    {
        Log::Error(path + ": " + failure.what());
        RemoveFile(path);
        return nullptr;
    }
}

Ref<FileDownload> PictureCache::Fetch(const std::string& url, const std::string& filename) const
{
    // Must precede `Folder()`, which would throw for an unsafe game name where callers expect
    // null.
    if (PathOf(filename).empty())
        return nullptr;

    const Ref<FileDownload> download = New<FileDownload>(url, Folder(), filename);
    download->Start();
    return download;
}

void GamePath::Describe(Registry& types)
{
    types.Statics("MainApp.GamePath")
        .Static("GetIconFolder", [](std::string name) { return PictureCache::Icons(name).Folder(); })
        .Static("GetBannerFolder", [](std::string name) { return PictureCache::Banners(name).Folder(); })
        .Static("GetAdPicFolder", [](std::string name) { return PictureCache::AdPics(name).Folder(); });
}
