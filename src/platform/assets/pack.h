#pragma once

#include "platform/assets/asset_source.h"
#include "platform/scene/routine.h"

#include <memory>

struct zip;

/// An asset that arrives on the next frame.
class AssetRequest final : public Waitable
{
public:
    static void Describe(Registry& types);

    explicit AssetRequest(Ref<EngineObject> asset);

    bool IsDone() const override;

    /// Null until it is done, and when there is no such asset.
    Ref<EngineObject> GetAsset() const { return IsDone() ? asset : nullptr; }

private:
    Ref<EngineObject> asset;
    int frame;
};

/// An open resource pack: a zip file of assets, whose paths match in any letter case. It stays open until it is
/// unloaded or its last handle goes, and goes on reading the file it opened even if that is replaced.
class Pack final : public AssetSource
{
public:
    static void Describe(Registry& types);

    /// Throws `IoError` or `FormatError`, naming the file.
    explicit Pack(std::string file);
    ~Pack() override;

    /// The packs that are open, the latest first.
    static std::vector<Ref<Pack>> AllOpen();

    std::optional<std::string> Locate(std::string_view path) const override;
    std::vector<std::string> Paths() const override;
    std::string Read(const std::string& path) const override;
    std::optional<FileOrigin> Origin(const std::string& path) const override;

    /// In lower case, without the scenes.
    std::vector<std::string> AssetNames() const;

    Ref<AssetRequest> LoadAsync(std::string_view path, const TypeInfo& type);

    /// Closes the pack, whose handles then test false. What was loaded from it stays, unless it is to be destroyed.
    void Unload(bool destroyLoadedObjects);

private:
    struct Entry
    {
        std::string path;
        std::uint64_t index = 0;
    };

    void Close();

    std::string file;
    std::unique_ptr<zip, void (*)(zip*)> archive;
    OrderedMap<Entry> entries; ///< By the path in lower case.
};

/// Reads an entry, named exactly as the pack names it, on any thread. Throws as `Pack::Read` does.
std::string ReadFromPackFile(const std::string& file, const std::string& entry);

/// The bytes of a pack that holds `files`, by their paths. The same files always give the same bytes.
std::string BuildPack(const std::map<std::string, std::string>& files);
