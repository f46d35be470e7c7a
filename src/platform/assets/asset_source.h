#pragma once

#include "platform/assets/asset.h"
#include "platform/reflect/type_info.h"

#include <map>

/// Where a source keeps a file: on disk, or as an entry of a pack file on disk.
struct FileOrigin
{
    std::string file;
    std::string entry; ///< Exactly as the pack names it; empty for a file of its own.

    bool operator==(const FileOrigin&) const = default;
};

/// Where assets come from: a pack, or the built-in resources. Assets are named by their project path with extension,
/// such as "Assets/MainApp/Prefabs/Menu.prefab", and each is loaded once.
class AssetSource : public Object
{
public:
    /// The path as the source spells it; nothing when it has no such file.
    virtual std::optional<std::string> Locate(std::string_view path) const = 0;
    virtual std::vector<std::string> Paths() const = 0;

    /// What a reader accepts of a file unless it says otherwise, in bytes.
    static constexpr std::size_t LargestFile = 256 << 20;

    /// `path` is one that `Locate` gave. Throws `IoError`, or `FormatError` for a file longer than `largest` bytes,
    /// which is refused before more than that is read.
    virtual std::string Read(const std::string& path, std::size_t largest) const = 0;
    std::string Read(const std::string& path) const { return Read(path, LargestFile); }

    /// Where another thread can read what `Read` gives for `path`; nothing for a source that keeps its files elsewhere.
    virtual std::optional<FileOrigin> Origin(const std::string& /*path*/) const { return std::nullopt; }

    /// Null when there is no such file, or it does not load as a `type`. A broken file is a `FormatError` that names
    /// the file and the place.
    Ref<EngineObject> Load(std::string_view path, const TypeInfo& type);

    template <class T = EngineObject>
    Ref<T> Load(std::string_view path)
    {
        return Load(path, TypeOf<T>()).template As<T>();
    }

    /// What a file of this source means by `path`: an asset of this source, else of another open pack, else a built-in
    /// one. Throws `FormatError` when there is none.
    Ref<EngineObject> Resolve(std::string_view path, const TypeInfo& type);

    /// Lets go of the loaded assets that nothing else holds. Answers whether there were any.
    bool ReleaseUnused();

protected:
    /// Lets go of every loaded asset, and destroys them when asked to.
    void ReleaseAll(bool destroy);

private:
    std::map<std::pair<std::string, const TypeInfo*>, Ref<EngineObject>> loaded;
};

/// What a source that keeps its files on disk reads of one. Throws as `AssetSource::Read` does.
std::string ReadSourceFile(const std::string& file, std::size_t largest);

/// Frees the assets that only their source still holds, and the templates that nothing does.
void UnloadUnusedAssets();
