/*
 * Puts a game's name and version behind a base URL to form the download folder of a release,
 * looking the version up in the catalogue when the caller has none.
 */
#include "packs/updates/game_release.h"

#include "packs/files/pack_layout.h"
#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace
{
/// Without a final "game/<name>/<version>/AssetBundle/".
std::string BaseOf(const std::string& url)
{
    // "base/game/chess/12/AssetBundle/" splits into six steps, the last one empty. Dropping five
    // leaves "base". With five steps or fewer nothing would remain in front of "game", so such a
    // URL stays as it is.
    std::vector<std::string> steps = Split(url, "/");
    if (const auto last = steps.rbegin();
        steps.size() > 5 && last[0].empty() && last[1] == Common::ROOT_FOLDER_NAME && last[4] == "game")
        steps.resize(steps.size() - 5);
    return Join(steps, "/");
}
} // namespace

std::string ReleaseFolderUrl(const std::string& url, const std::string& game, const GameRelease& release)
{
    const std::string base = BaseOf(url);
    return Common::CalcAssetBundleDownloadURL(
        fmt::format("{}{}game/{}/{}", base, base.ends_with('/') ? "" : "/", game, release.version));
}

std::string Common::CalcAssetBundleDownloadURLBySubGame(const std::string& url, const std::string& gamename)
{
    const std::optional<GameRelease> release = State<ReleaseCatalogue>().Find(gamename);
    if (!release)
        throw InvalidOperationError("The catalogue has not been loaded, so the version of " + gamename +
                                    " is unknown.");
    return ReleaseFolderUrl(url, gamename, *release);
}

void Common::DescribeReleaseUrls(Registry& types)
{
    types.Statics("Common").Static("CalcAssetBundleDownloadURLBySubGame", &CalcAssetBundleDownloadURLBySubGame);
}
