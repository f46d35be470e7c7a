#include "packs/files/manifest_loading.h"

#include "packs/files/pack_layout.h"
#include "platform/assets/pack.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

namespace Common
{
namespace
{
template <class File>
Ref<File> LoadedOrEmpty(const std::string& full_name)
{
    const Ref<File> file = New<File>();
    file->Load(full_name);
    return file;
}

/// Null unless the pack opens and the manifest's bytes come out of it undamaged.
Ref<Pack> OpenManifestPack(const std::string& full_name)
{
    Ref<Pack> intact;
    Reported({}, [&] {
        const Ref<Pack> pack = New<Pack>(full_name);
        if (const auto path = pack->Locate(PackManifest::AssetName))
            pack->Read(*path);
        intact = pack;
    });
    return intact;
}
} // namespace

Ref<PackManifest> LoadMainManifestByPath(const std::string& full_name)
{
    const Ref<Pack> pack = FileExists(full_name) ? OpenManifestPack(full_name) : nullptr;
    try
    {
        return pack ? pack->Load<PackManifest>(PackManifest::AssetName) : nullptr;
    }
    catch (const FormatError& failure)
    {
        throw TypeError(fmt::format("{}: pack manifest expected: {}", full_name, failure.what()));
    }
}

Ref<ResourcesManifest> LoadResourcesManifestByPath(const std::string& full_name)
{
    return LoadedOrEmpty<ResourcesManifest>(full_name);
}

Ref<ResourcesPackages> LoadResourcesPackagesByPath(const std::string& full_name)
{
    return LoadedOrEmpty<ResourcesPackages>(full_name);
}

Ref<PackManifest> LoadMainManifest(std::string_view gameName)
{
    return LoadMainManifestByPath(GetFileFullName(MAIN_MANIFEST_FILE_NAME, gameName));
}

Ref<ResourcesManifest> LoadResourcesManifest(std::string_view gameName)
{
    return LoadResourcesManifestByPath(GetFileFullName(RESOURCES_MANIFEST_FILE_NAME, gameName));
}

Ref<ResourcesPackages> LoadResourcesPackages(std::string_view gameName)
{
    return LoadResourcesPackagesByPath(GetFileFullName(RESOURCES_PACKAGE_FILE_NAME, gameName));
}

void DescribeManifestLoading(Registry& types)
{
    types.Statics("Common")
        .Static("LoadMainManifest", &LoadMainManifest)
        .Static("LoadResourcesManifest", &LoadResourcesManifest)
        .Static("LoadResourcesPackages", &LoadResourcesPackages)
        .Static("LoadMainManifestByPath", &LoadMainManifestByPath)
        .Static("LoadResourcesManifestByPath", &LoadResourcesManifestByPath)
        .Static("LoadResourcesPackagesByPath", &LoadResourcesPackagesByPath);
}
} // namespace Common
