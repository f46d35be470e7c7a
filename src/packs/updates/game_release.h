#pragma once

#include "platform/base/callback.h"

#include <cstdint>
#include <optional>
#include <string>

class Registry;

/// What the catalogue says about the version of a game that the server offers.
struct GameRelease
{
    std::int64_t version = 0;

    // The digests of its two manifests; empty when they are not known.
    std::string md5_AssetBundle;
    std::string md5_ResourcesManifest_cfg;
};

/// `State<ReleaseCatalogue>()`: how downloads reach the catalogue, which belongs to the shell.
struct ReleaseCatalogue
{
    /// Answers nothing while there is no catalogue.
    Callback<std::optional<GameRelease>(const std::string& game)> Find;
};

/// The folder of a release below `url`. A `url` that already is such a folder stands for its base, so a list of
/// addresses that one run has rewritten can be used for the next.
std::string ReleaseFolderUrl(const std::string& url, const std::string& game, const GameRelease& release);

namespace Common
{
/// The same for the release that the catalogue offers. Throws `InvalidOperationError` without a catalogue.
std::string CalcAssetBundleDownloadURLBySubGame(const std::string& url, const std::string& gamename);

void DescribeReleaseUrls(Registry& types);
} // namespace Common
