#pragma once

#include "platform/assets/asset.h"
#include "platform/reflect/type_info.h"

#include <map>

/// Where assets come from: a pack, or the built-in resources. Assets are named by their project path with extension,
/// such as "Assets/MainApp/Prefabs/Menu.prefab", and each is loaded once.
class AssetSource : public Object
{
public:
    /// The path as the source spells it; nothing when it has no such file.
    virtual std::optional<std::string> Locate(std::string_view path) const = 0;
    virtual std::vector<std::string> Paths() const = 0;

    /// `path` is one that `Locate` gave. Throws `IoError` or `FormatError`.
    virtual std::string Read(const std::string& path) const = 0;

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

/// Frees the assets that only their source still holds, and the templates that nothing does.
void UnloadUnusedAssets();
