#pragma once

#include <array>
#include <string>

class Registry;
class Transform;

// Where packs and their side files lie. No path ends in "/".

namespace Platform
{
/// The read-only folder that ships with the app.
std::string STREAMING_ASSETS_PATH();

/// The writable data folder.
std::string PERSISTENT_DATA_PATH();
} // namespace Platform

namespace Common
{
inline constexpr char EXTENSION[] = "_ab";
inline constexpr char NATIVE_MANIFEST_EXTENSION[] = ".manifest";
inline constexpr char ROOT_FOLDER_NAME[] = "AssetBundle";
inline constexpr char CACHE_FOLDER_NAME[] = "Cache";
inline constexpr char MAIN_MANIFEST_FILE_NAME[] = "AssetBundle";
inline constexpr char RESOURCES_MANIFEST_FILE_NAME[] = "ResourcesManifest.cfg";
inline constexpr char RESOURCES_PACKAGE_FILE_NAME[] = "ResourcesPackage.cfg";
inline constexpr char DOWNLOADCACHE_FILE_NAME[] = "DownloadCache.cfg";
inline constexpr char MAINAPP[] = "mainapp";

/// A game's two manifests, which a first-run copy and an update fetch before its packs.
inline constexpr std::array<const char*, 2> MAIN_CONFIG_NAME_ARRAY{MAIN_MANIFEST_FILE_NAME,
                                                                   RESOURCES_MANIFEST_FILE_NAME};

// The roots of the installed packs, the shipped packs and the downloads in progress. Each has a folder per game.
std::string PATH();
std::string INITIAL_PATH();
std::string CACHE_PATH();

/// Lists the packs that an unfinished update has fetched already.
std::string DOWNLOADCACHE_FILE_PATH();

// These three throw `ArgumentError` for a file or game name that would lead out of its root.

/// The file that the app uses: the installed one, or the shipped one when the settings switch hot fixes off.
std::string GetFileFullName(std::string_view file, std::string_view gamename);
std::string GetInitialFileFullName(std::string_view file, std::string_view gamename);
std::string GetCacheFileFullName(std::string_view file, std::string_view gamename);

/// The folder "AssetBundle/" below `url`.
std::string CalcAssetBundleDownloadURL(const std::string& url);

/// "Root/Child/Name".
std::string CalcTransformHierarchyPath(const Transform& transform);

void DescribeLayout(Registry& types);
} // namespace Common
