/*
 * Keeps the loaded scenes with the objects in them, and wakes, empties and searches them. An
 * object hangs in the tree of one root, and a scene reaches its objects through its list of roots.
 * `Open` closes the old scenes where the mode asks for it, and `Close` first takes the survivors
 * out of their trees and then destroys what is left. Hooks may run in the middle of this and
 * change the lists, so the loops here go over copies.
 */
#include "platform/scene/world.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"

void Scene::Describe(Registry& types)
{
    types.Class<Scene>("Scene").Property("name", &Scene::Name).Property("roots", &Scene::Roots);
    types.Enum<LoadSceneMode>("LoadSceneMode",
                              {{"Single", LoadSceneMode::Single}, {"Additive", LoadSceneMode::Additive}});
}

Scene::~Scene()
{
    // No hook runs while an object still leads here.
    const std::vector<Ref<SceneObject>> objects = Roots();
    // All roots are unlinked before the first is destroyed, and the references in `objects` still
    // reach them once the list is empty.
    for (const Ref<SceneObject>& root : objects)
        root->GetTransform().Unlink();
    for (const Ref<SceneObject>& root : objects)
        DestroyImmediate(root);
}

// The result is a list of its own, so a caller can destroy or move the roots while it walks them.
std::vector<Ref<SceneObject>> Scene::Roots() const
{
    std::vector<Ref<SceneObject>> objects;
    for (std::size_t i = 0; i < roots.Size(); ++i)
        objects.emplace_back(roots.At(i).Owner());
    return objects;
}

void Scene::Adopt(SceneObject& object, Transform* parent)
{
    // Checked before the move, so that an object whose parent is refused stays where it was.
    if (parent)
        object.GetTransform().CheckNewParent(*parent);
    object.GetTransform().MoveTo(parent, this);
}

void World::Describe(Registry& types)
{
    types.Statics("Scenes")
        .StaticProperty("active", []() -> Scene& { return State<World>().ActiveScene(); })
        .StaticField("OnSceneLoaded", &World::OnSceneLoaded);

    types.Globals().Static("FindObjectOfType", [](const TypeInfo& type) -> Ref<Component> {
        for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
            if (const Ref<Component> component = object->GetComponent(type))
                return component;
        return nullptr;
    });
}

// `loaded` copies `active`, which works because `active` is declared before it and so is
// initialised first. `templates` is left asleep.
World::World()
    : active(New<Scene>("")), persistent(New<Scene>("Persistent")), templates(New<Scene>("Templates")), loaded{active}
{
    active->awake = persistent->awake = true;
}

void World::Open(Scene& scene, LoadSceneMode mode)
{
    if (mode == LoadSceneMode::Single)
    {
        // The first pass runs while `active` is still the old scene, so what the hooks create
        // there is caught by the second pass. That one empties `loaded` before it closes anything.
        for (const Ref<Scene>& old : std::vector(loaded))
            Close(*old);

        // Once more for what their hooks have made meanwhile: a script that holds a scene would keep that running.
        active = scene;
        for (const Ref<Scene>& old : std::exchange(loaded, {}))
            Close(*old);
    }
    loaded.emplace_back(scene);

    // Every object is active before the first component is created, so each can find the others.
    scene.awake = true;
    std::vector<Ref<Component>> components;
    for (const Ref<SceneObject>& root : scene.Roots())
        root->UpdateActiveFlags(components);
    SceneObject::Refresh(components);

    Notify(OnSceneLoaded, Ref<Scene>(scene), mode);
}

void World::Close(Scene& scene)
{
    // Survivors can lie deep in a tree and would be destroyed with their root, so they all leave
    // first. The second loop asks for the roots anew and no longer meets those that moved away.
    for (const Ref<SceneObject>& root : scene.Roots())
        if (root)
            RescueSurvivors(*root);
    for (const Ref<SceneObject>& root : scene.Roots())
        DestroyImmediate(root);
}

void World::RescueSurvivors(SceneObject& object)
{
    // A dying object is not rescued itself, but the search goes on among its children.
    if (object.survivesSceneLoads && !object.IsDying())
    {
        Guarded([&] {
            object.GetTransform().SetParent(nullptr);
            object.SurviveSceneLoads();
        });
        // No need to look further down: the children move along with their parent.
        return;
    }
    for (const Ref<Transform>& child : object.GetTransform().Children())
        if (child)
            RescueSurvivors(child->Owner());
}

void World::Clear()
{
    // The survivors go last: they are the managers that the others call while they are destroyed.
    std::vector<Ref<Scene>> scenes = loaded;
    scenes.insert(scenes.end(), {persistent, templates});
    for (const Ref<Scene>& scene : scenes)
    {
        // Last root first: A, B, C are destroyed as C, B, A.
        const std::vector<Ref<SceneObject>> roots = scene->Roots();
        for (auto root = roots.rbegin(); root != roots.rend(); ++root)
            DestroyImmediate(*root);
    }
}

std::vector<Ref<SceneObject>> World::ActiveObjects() const
{
    std::vector<Ref<SceneObject>> objects;
    const auto append = [&](const Scene& scene) {
        // A root has no parent that could switch it off, so its own flag decides. The templates
        // are not searched.
        for (const Ref<SceneObject>& root : scene.Roots())
            if (root->activeSelf)
                root->AppendSubtree(objects, false);
    };

    for (const Ref<Scene>& scene : loaded)
        append(*scene);
    append(*persistent);
    return objects;
}
