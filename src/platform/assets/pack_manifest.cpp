/*
 * Holds what is known of each pack by name and answers queries about it. `OnLoaded` brings the
 * hashes to one form, and the queries then only read `packs`, giving an empty result for an
 * unknown name.
 */
#include "platform/assets/pack_manifest.h"

#include "platform/assets/asset_loaders.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

#include <unordered_set>

void PackManifest::Describe(Registry& types)
{
    types.Struct<Entry>("PackManifest.Entry", Scripts::Hidden)
        .Field("hash", &Entry::hash)
        .Field("dependencies", &Entry::dependencies);

    types.Class<PackManifest, Asset>("PackManifest")
        .Field("packs", &PackManifest::packs, Scripts::Hidden)
        .Method("PackNames", &PackManifest::PackNames)
        .Method("HashOf", &PackManifest::HashOf)
        .Method("DirectDependencies", &PackManifest::DirectDependencies)
        .Method("AllDependencies", &PackManifest::AllDependencies);

    AddAssetLoader("", TypeOf<PackManifest>(), LoadJsonAsset<PackManifest>);
}

void PackManifest::OnLoaded()
{
    for (auto& [name, entry] : packs)
    {
        // Lowered before the check, so digits in upper case are accepted and `HashOf` gives one
        // spelling to compare with.
        entry.hash = ToLower(entry.hash);
        if (entry.hash.size() != 32 || entry.hash.find_first_not_of("0123456789abcdef") != std::string::npos)
            throw FormatError(fmt::format("packs.{}.hash: 32 hexadecimal digits expected", name));
    }
}

std::vector<std::string> PackManifest::PackNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : packs)
        names.push_back(name);
    return names;
}

std::string PackManifest::HashOf(std::string_view pack) const
{
    const Entry* entry = packs.Find(pack);
    return entry ? entry->hash : "";
}

std::vector<std::string> PackManifest::DirectDependencies(std::string_view pack) const
{
    const Entry* entry = packs.Find(pack);
    return entry ? entry->dependencies : std::vector<std::string>();
}

// If A needs B and C, and B needs C, the walk goes A, B, C and the result is C, B. A dependency
// that the manifest does not describe is still listed, as one without dependencies.
std::vector<std::string> PackManifest::AllDependencies(std::string_view pack) const
{
    struct Visit
    {
        std::string_view pack;
        std::size_t next = 0;
    };

    // Depth first, on a stack of its own: the chain comes from a server and may be as long as the manifest.
    std::vector<std::string> all;
    // Starts with the pack itself, so a circle leading back to it ends there. The views point into
    // `packs` and the argument, which outlive the walk.
    std::unordered_set<std::string_view> met{pack};
    for (std::vector<Visit> stack{{pack}}; !stack.empty();)
    {
        Visit& visit = stack.back();
        // `next` remembers where to go on after a dependency is finished. Pushing may move the
        // stack and leave `visit` dangling, so the loop continues at once and fetches it anew.
        if (const Entry* entry = packs.Find(visit.pack); entry && visit.next < entry->dependencies.size())
        {
            if (const std::string& dependency = entry->dependencies[visit.next++]; met.insert(dependency).second)
                stack.push_back({dependency});
            continue;
        }
        // The bottom of the stack is the pack asked about, which is not its own dependency.
        if (stack.size() > 1)
            all.emplace_back(visit.pack);
        stack.pop_back();
    }
    return all;
}
