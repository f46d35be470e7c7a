#pragma once

#include "platform/assets/asset.h"
#include "platform/base/maps.h"

/// The content hash and the dependencies of every pack of one game. It is the one asset of a pack of its own.
class PackManifest final : public Asset
{
public:
    static void Describe(Registry& types);

    /// Its path inside its pack.
    static constexpr std::string_view AssetName = "AssetBundleManifest";

    struct Entry
    {
        std::string hash; ///< The MD5 of the pack file, as 32 hexadecimal digits.
        std::vector<std::string> dependencies;
    };

    std::vector<std::string> PackNames() const;

    /// In lower case; empty for an unknown pack.
    std::string HashOf(std::string_view pack) const;

    std::vector<std::string> DirectDependencies(std::string_view pack) const;

    /// Direct and indirect, each once and after its own dependencies. A circle does no harm.
    std::vector<std::string> AllDependencies(std::string_view pack) const;

    OrderedMap<Entry> packs;

private:
    void OnLoaded() override;
};
