/*
 * Loads assets by path, keeps one handle to each and later frees what nobody else holds. Load
 * locates the file, picks a loader and runs it through RunLoader; loaders call Resolve for the
 * files they refer to, which leads back into Load, so loading is recursive. Freeing relies on
 * reference counts, where the cache's own handle counts as one.
 */
#include "platform/assets/asset_source.h"

#include "platform/assets/asset_loaders.h"
#include "platform/assets/pack.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/scoped_value.h"
#include "platform/reflect/references.h"
#include "platform/scene/world.h"

#include <unordered_set>

namespace
{
struct Loading
{
    static constexpr int MaxDepth = 16;

    int depth = 0; ///< Of files that are loaded for the sake of other files.
};

Ref<EngineObject> RunLoader(const LoaderChoice& loader, const AssetFile& file)
{
    int& depth = State<Loading>().depth;
    const ScopedValue deeper(depth, depth + 1);
    try
    {
        // An asset enters the cache only after its loader returns, so two files that refer to each
        // other would recurse without end. The seventeenth nested load stops them, and also stops
        // an honest chain of that length.
        if (depth > Loading::MaxDepth)
            throw FormatError("it refers back to itself");

        const Ref<EngineObject> asset = loader.load(file);
        if (asset->Name().empty())
            asset->SetName(StemOf(file.path));
        return asset;
    }
    catch (const Error& failure)
    {
        // Each level adds its own path, so a failure deep down reads as the chain of files that
        // led to it.
        throw FormatError(fmt::format("{}: {}", file.path, failure.what()), failure.StackTrace());
    }
}

std::vector<Ref<AssetSource>> AllSources()
{
    const std::vector<Ref<Pack>> packs = Pack::AllOpen();
    std::vector<Ref<AssetSource>> sources(packs.begin(), packs.end());
    sources.emplace_back(Resources::Source());
    return sources;
}

/// Whether any handle leads into the tree from outside it, apart from the caller's one to `root`.
bool IsHeldFromOutside(SceneObject& root)
{
    // Bare pointers, because handles kept here would raise the very counts that are read below.
    std::unordered_set<Object*> members;
    for (const Ref<SceneObject>& object : root.Subtree())
    {
        members.insert(object.Get());
        for (const Ref<Component>& component : object->Components())
            members.insert(component.Get());
    }

    // Starts at -1 for the caller's handle. A root held by its scene and the caller has a count of
    // 2, which brings the sum to 0: not held.
    int outside = -1;
    for (Object* member : members)
    {
        outside += member->ReferenceCount() - 1; // One handle is its parent's, its scene's or its object's.
        ForEachReference(*member, [&](const RefBase& handle) { outside -= members.contains(handle.Untyped()); });
    }
    return outside > 0;
}
} // namespace

Ref<EngineObject> AssetSource::Load(std::string_view path, const TypeInfo& type)
{
    const std::optional<std::string> located = Locate(path);
    const LoaderChoice* loader = located ? FindAssetLoader(*located, type) : nullptr;
    if (!loader)
        return nullptr;

    // Keyed by the loader's type, not the requested one, so requests for a base and for a subclass
    // share one asset.
    const std::pair key(*located, loader->type);
    // A loader that throws leaves a null entry behind; the next request tries again, and
    // ReleaseUnused removes it.
    if (!loaded[key])
        loaded[key] = RunLoader(*loader, {*this, *located, loader->largest});
    return TypeOf(*loaded[key]).Is(type) ? loaded[key] : nullptr;
}

Ref<EngineObject> AssetSource::Resolve(std::string_view path, const TypeInfo& type)
{
    if (const Ref<EngineObject> own = Load(path, type))
        return own;
    for (const Ref<AssetSource>& source : AllSources())
        if (const Ref<EngineObject> asset = source->Load(path, type))
            return asset;
    throw FormatError(fmt::format("there is no {} at \"{}\"; is its pack a dependency?", type.name, path));
}

bool AssetSource::ReleaseUnused()
{
    return std::erase_if(loaded,
                         [](const auto& entry) { return !entry.second || entry.second->ReferenceCount() == 1; });
}

void AssetSource::ReleaseAll(bool destroy)
{
    // The map is emptied first, so whatever destruction sets off cannot disturb this loop.
    for (const auto& [key, asset] : std::exchange(loaded, {}))
        if (destroy)
            DestroyImmediate(asset);
}

std::string ReadSourceFile(const std::string& file, std::size_t largest)
{
    if (static_cast<std::uint64_t>(FileSize(file)) > largest)
        throw FormatError(fmt::format("{}: more than the {} bytes accepted", file, largest));
    return ReadFile(file);
}

void UnloadUnusedAssets()
{
    // Each release may take the last handle to something else.
    for (bool released = true; std::exchange(released, false);)
    {
        for (const Ref<AssetSource>& source : AllSources())
            released |= source->ReleaseUnused();

        for (const Ref<SceneObject>& root : State<World>().TemplateScene().Roots())
        {
            if (!IsHeldFromOutside(*root))
            {
                DestroyImmediate(root);
                released = true;
            }
        }
    }
}
