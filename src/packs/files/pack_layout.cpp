#include "packs/files/pack_layout.h"

#include "core/hierarchy_paths.h"
#include "core/settings.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

std::string Platform::STREAMING_ASSETS_PATH()
{
    return Engine::Current().ShippedFolder();
}

std::string Platform::PERSISTENT_DATA_PATH()
{
    return Engine::Current().DataFolder();
}

namespace Common
{
namespace
{
std::string GameFile(std::string_view root, std::string_view game, std::string_view file)
{
    RequireSafeName(game);
    RequireSafeName(file);
    return fmt::format("{}/{}/{}", root, game, file);
}
} // namespace

std::string PATH()
{
    return Platform::PERSISTENT_DATA_PATH() + "/" + ROOT_FOLDER_NAME;
}

std::string INITIAL_PATH()
{
    return Platform::STREAMING_ASSETS_PATH() + "/" + ROOT_FOLDER_NAME;
}

std::string CACHE_PATH()
{
    return PATH() + "/" + CACHE_FOLDER_NAME;
}

std::string DOWNLOADCACHE_FILE_PATH()
{
    return CACHE_PATH() + "/" + DOWNLOADCACHE_FILE_NAME;
}

std::string GetFileFullName(std::string_view file, std::string_view gamename)
{
    return GameFile(SettingReader::ScriptableObject()->IsNeedHotFix ? PATH() : INITIAL_PATH(), gamename, file);
}

std::string GetInitialFileFullName(std::string_view file, std::string_view gamename)
{
    return GameFile(INITIAL_PATH(), gamename, file);
}

std::string GetCacheFileFullName(std::string_view file, std::string_view gamename)
{
    return GameFile(CACHE_PATH(), gamename, file);
}

std::string CalcAssetBundleDownloadURL(const std::string& url)
{
    return url + (url.ends_with('/') ? "" : "/") + ROOT_FOLDER_NAME + "/";
}

std::string CalcTransformHierarchyPath(const Transform& transform)
{
    return Extensions::GetHierarchyPath(transform.Owner());
}

void DescribeLayout(Registry& types)
{
    types.Statics("Platform")
        .StaticProperty("STREAMING_ASSETS_PATH", &Platform::STREAMING_ASSETS_PATH)
        .StaticProperty("PERSISTENT_DATA_PATH", &Platform::PERSISTENT_DATA_PATH);

    types.Statics("Common")
        .Constant("EXTENSION", EXTENSION)
        .Constant("NATIVE_MANIFEST_EXTENSION", NATIVE_MANIFEST_EXTENSION)
        .Constant("ROOT_FOLDER_NAME", ROOT_FOLDER_NAME)
        .Constant("MAIN_MANIFEST_FILE_NAME", MAIN_MANIFEST_FILE_NAME)
        .Constant("RESOURCES_MANIFEST_FILE_NAME", RESOURCES_MANIFEST_FILE_NAME)
        .Constant("RESOURCES_PACKAGE_FILE_NAME", RESOURCES_PACKAGE_FILE_NAME)
        .Constant("MAINAPP", MAINAPP)
        .StaticProperty(
            "MAIN_CONFIG_NAME_ARRAY",
            [] { return std::vector<std::string>(MAIN_CONFIG_NAME_ARRAY.begin(), MAIN_CONFIG_NAME_ARRAY.end()); })
        .StaticProperty("PATH", &PATH)
        .StaticProperty("INITIAL_PATH", &INITIAL_PATH)
        .StaticProperty("CACHE_PATH", &CACHE_PATH)
        .StaticProperty("DOWNLOADCACHE_FILE_PATH", &DOWNLOADCACHE_FILE_PATH)
        .Static("GetFileFullName", &GetFileFullName)
        .Static("GetInitialFileFullName", &GetInitialFileFullName)
        .Static("GetCacheFileFullName", &GetCacheFileFullName)
        .Static("CalcAssetBundleDownloadURL", &CalcAssetBundleDownloadURL)
        .Static("CalcTransformHierarchyPath", &CalcTransformHierarchyPath);
}
} // namespace Common
