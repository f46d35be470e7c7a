#pragma once

#include "packs/files/resources_manifest.h"
#include "packs/files/resources_packages.h"
#include "platform/assets/pack_manifest.h"

namespace Common
{
/// Null when the file is missing, holds no manifest, or does not open as a pack, which is logged.
/// Throws `TypeError` when what it holds under the manifest's name is something else.
Ref<PackManifest> LoadMainManifestByPath(const std::string& full_name);

/// Never null: a missing or unreadable file gives an empty record.
Ref<ResourcesManifest> LoadResourcesManifestByPath(const std::string& full_name);
Ref<ResourcesPackages> LoadResourcesPackagesByPath(const std::string& full_name);

// The same for the files that the app uses for a game.
Ref<PackManifest> LoadMainManifest(std::string_view gameName);
Ref<ResourcesManifest> LoadResourcesManifest(std::string_view gameName);
Ref<ResourcesPackages> LoadResourcesPackages(std::string_view gameName);

void DescribeManifestLoading(Registry& types);
} // namespace Common
