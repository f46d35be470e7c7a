#pragma once

#include "packs/files/side_file.h"

class Registry;

/// The contents of a game's "ResourcesPackage.cfg".
struct ResourcesPackagesData final : Object
{
    struct Package final : Object
    {
        std::string Name;
        std::vector<std::string> AssetList;
    };

    OrderedMap<Ref<Package>> Packages;
};

/// A game's packages: named groups of assets that are downloaded together.
class ResourcesPackages final : public SideFile<ResourcesPackagesData>
{
public:
    static void Describe(Registry& types);

    /// Null for an unknown name.
    Ref<ResourcesPackagesData::Package> Find(std::string_view name) const { return Data->Packages.ValueOf(name); }
};
