/*
 * Finds scenes by name, reads them and opens them, at once or through a queue. `LoadSceneAsync`
 * reads immediately and leaves the scene in `SceneLoadQueue`, which opens what is waiting at the
 * next input stage. Both ways end in `OpenScene`.
 */
#include "platform/assets/scene_loading.h"

#include "platform/assets/object_files.h"
#include "platform/assets/pack.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

namespace
{
std::optional<AssetFile> FindSceneIn(AssetSource& source, std::string_view name)
{
    // The folder plays no part, so of two scenes with the same name in one source the first listed
    // is taken.
    for (const std::string& path : source.Paths())
        if (path.ends_with(".scene") && StemOf(path) == name)
            return AssetFile{source, path};
    return std::nullopt;
}

std::optional<AssetFile> FindScene(std::string_view name)
{
    for (const Ref<Pack>& pack : Pack::AllOpen())
        if (const std::optional<AssetFile> file = FindSceneIn(*pack, name))
            return file;
    return FindSceneIn(Resources::Source(), name);
}

Ref<Scene> ReadSceneNamed(std::string_view name)
{
    if (const std::optional<AssetFile> file = FindScene(name))
        return ReadScene(*file);
    throw ArgumentError(fmt::format("Neither an open pack nor the built-in resources hold the scene \"{}\"", name));
}

void OpenScene(Scene& scene, LoadSceneMode mode)
{
    State<World>().Open(scene, mode);
    // Follows the opening, so that the clean-up does not run before the new scene is in the world.
    if (mode == LoadSceneMode::Single)
        UnloadUnusedAssets();
}
} // namespace

/// The scenes that have been read and open at the start of the next frame.
class SceneLoadQueue
{
public:
    Ref<SceneLoad> Add(Ref<Scene> scene, LoadSceneMode mode)
    {
        return waiting.emplace_back(Waiting{std::move(scene), mode}).load;
    }

private:
    struct Waiting
    {
        Ref<Scene> scene;
        LoadSceneMode mode;
        Ref<SceneLoad> load = New<SceneLoad>();
    };

    void OpenAll()
    {
        // The queue is emptied before the loop. A scene that asks for another load while it opens
        // adds to a fresh list, which neither disturbs this loop nor opens before the next round.
        for (const Waiting& next : std::exchange(waiting, {}))
        {
            // Each opening is guarded separately, and `done` is set only after it, so whoever
            // waits on the request does not go on too early.
            Guarded([&] { OpenScene(*next.scene, next.mode); });
            next.load->done = true;
        }
    }

    std::vector<Waiting> waiting;
    // Declared after `waiting`, so it is destroyed first and its callback cannot meet a list that
    // is gone.
    Subscription everyFrame = Engine::Current().On(Stage::Input).Subscribe([this] { OpenAll(); });
};

void SceneLoad::Describe(Registry& types)
{
    types.Class<SceneLoad, Waitable>("SceneLoad").Property("progress", &SceneLoad::Progress);
    types.Statics("Scenes")
        .Static("CanLoad", &CanLoadScene)
        .Static("LoadAsync", &LoadSceneAsync)
        .Defaults(LoadSceneMode::Single);
}

bool CanLoadScene(std::string_view name)
{
    // Looks for the file without reading it, so a broken scene still counts as loadable here.
    return FindScene(name).has_value();
}

// Reading comes before queueing, so an unknown or broken scene throws to the caller and leaves
// nothing waiting.
Ref<SceneLoad> LoadSceneAsync(std::string_view name, LoadSceneMode mode)
{
    return State<SceneLoadQueue>().Add(ReadSceneNamed(name), mode);
}

void LoadScene(std::string_view name, LoadSceneMode mode)
{
    OpenScene(*ReadSceneNamed(name), mode);
}
