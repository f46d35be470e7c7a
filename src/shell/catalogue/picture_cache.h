#pragma once

#include "packs/transfer/file_download.h"
#include "platform/render/texture.h"

/// One kind of picture of one game, in the temporary cache, which the system may empty at any time. The names come from
/// the catalogue: with one that would lead out of the cache, a picture is missing and its download fails.
class PictureCache
{
public:
    static PictureCache Icons(std::string game) { return {std::move(game), "icon"}; }
    static PictureCache Banners(std::string game) { return {std::move(game), "banner"}; }
    static PictureCache AdPics(std::string game) { return {std::move(game), "imgs"}; }

    /// With a "/" at its end. Throws `ArgumentError` for an unsafe game name.
    std::string Folder() const;

    /// Empty for unsafe names.
    std::string PathOf(const std::string& filename) const;

    bool Has(const std::string& filename) const;

    /// Null when it is missing. A file that is no picture is logged and removed, so that it is downloaded again.
    Ref<Texture2D> Read(const std::string& filename) const;

    /// Starts to download `url` + `filename`. Null for unsafe names.
    Ref<FileDownload> Fetch(const std::string& url, const std::string& filename) const;

private:
    PictureCache(std::string game, std::string_view kind) : game(std::move(game)), kind(kind) {}

    std::string game;
    std::string_view kind;
};

/// The folders, for scripts.
namespace GamePath
{
void Describe(Registry& types);
}
