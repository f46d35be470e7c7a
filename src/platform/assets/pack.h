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

    /// Throws `IoError` or `FormatError`, naming the file, also for one whose paths are not told apart by more than
    /// their letter case.
    explicit Pack(std::string file);
    ~Pack() override;

    /// The packs that are open, the latest first.
    static std::vector<Ref<Pack>> AllOpen();

    std::optional<std::string> Locate(std::string_view path) const override;
    std::vector<std::string> Paths() const override;
    using AssetSource::Read;
    std::string Read(const std::string& path, std::size_t largest) const override;
    std::optional<FileOrigin> Origin(const std::string& path) const override;

    /// In lower case, without the scenes.
    std::vector<std::string> AssetNames() const;

    Ref<AssetRequest> LoadAsync(std::string_view path, const TypeInfo& type);

    /// Closes the pack, whose handles then test false. What was loaded from it stays, unless it is to be destroyed.
    void Unload(bool destroyLoadedObjects);

    /// Whether an entry has failed its check when read: its checksum, its inflation, or the length it states. Such a
    /// file is no longer what was packed, whereas an entry too large for its reader may be just as it was packed.
    bool IsDamaged() const { return damaged; }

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
    mutable bool damaged = false;
};

/// Reads an entry, named exactly as the pack names it, on any thread. Throws as `Pack::Read` does.
std::string ReadFromPackFile(const std::string& file, const std::string& entry,
                             std::size_t largest = AssetSource::LargestFile);

/// Throws `FormatError`, naming the file, for a pack with two entries that only letter case tells apart, which a `Pack`
/// refuses to open; on any thread. A pack that came from elsewhere is checked so before it is installed, and one that
/// does not open at all is left for opening to refuse.
void RequireDistinctEntryNames(const std::string& file);

/// The bytes of a pack that holds `files`, by their paths. The same files always give the same bytes.
std::string BuildPack(const std::map<std::string, std::string>& files);
