/*
 * Registers the package records and their side file with the reflection registry, under the names
 * that the rest of the program looks them up by; loading and saving come from SideFile.
 */
#include "packs/files/resources_packages.h"

#include "platform/reflect/registry.h"

void ResourcesPackages::Describe(Registry& types)
{
    using Package = ResourcesPackagesData::Package;
    types.Class<Package>("ResourcesPackagesData.Package")
        .Constructor()
        .Field("Name", &Package::Name)
        .Field("AssetList", &Package::AssetList);

    types.Class<ResourcesPackagesData>("ResourcesPackagesData")
        .Constructor()
        .Field("Packages", &ResourcesPackagesData::Packages);

    DescribeSideFile(types.Class<ResourcesPackages>("ResourcesPackages")).Method("Find", &ResourcesPackages::Find);
}
