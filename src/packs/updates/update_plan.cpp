#include "packs/updates/update_plan.h"

#include "packs/files/pack_layout.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"

namespace
{
struct Presence
{
    bool inOld = false, inNew = false;
    bool nativeInOld = false, nativeInNew = false;
};

void Mark(OrderedMap<Presence>& packs, const GameManifests& version, bool Presence::*listed, bool Presence::*native)
{
    for (const std::string& name : version.packs->PackNames())
        packs[name].*listed = true;
    if (version.resources)
        for (const auto& [key, pack] : version.resources->Data->AssetBundles)
            if (pack->IsNative)
                packs[pack->AssetBundleName].*native = true;
}
} // namespace

GameManifests GameManifests::Load(const std::string& folder)
{
    GameManifests manifests;
    Guarded([&] { manifests.packs = Common::LoadMainManifestByPath(folder + "/" + Common::MAIN_MANIFEST_FILE_NAME); });
    if (const auto resources = New<ResourcesManifest>();
        resources->Load(folder + "/" + Common::RESOURCES_MANIFEST_FILE_NAME))
        manifests.resources = resources;
    return manifests;
}

UpdatePlan CompareAssetBundleDifference(const GameManifests& installed, const GameManifests& offered,
                                        const std::string& gameFolder)
{
    if (!installed.packs)
        return {};

    OrderedMap<Presence> packs;
    Mark(packs, installed, &Presence::inOld, &Presence::nativeInOld);
    Mark(packs, offered, &Presence::inNew, &Presence::nativeInNew);

    UpdatePlan plan;
    std::vector<std::string> changed;
    for (const auto& [name, presence] : packs)
    {
        if (presence.nativeInNew && !presence.nativeInOld)
            plan.download_files.push_back(name);
        else if (presence.inOld && !presence.inNew)
            plan.delete_files.push_back(name);
        else if (presence.inOld && installed.packs->HashOf(name) != offered.packs->HashOf(name) &&
                 FileExists(gameFolder + "/" + name))
            changed.push_back(name);
    }
    plan.download_files.insert(plan.download_files.end(), changed.begin(), changed.end());
    return plan;
}

std::unordered_set<std::string> MatchingFiles(const std::string& folder, const StringMap<std::string>& hashes,
                                              const std::stop_token& stop)
{
    std::unordered_set<std::string> matching;
    for (const auto& [name, hash] : hashes)
        if (const std::string file = folder + "/" + name; FileExists(file) && Md5OfFile(file, stop) == hash)
            matching.insert(name);
    return matching;
}
