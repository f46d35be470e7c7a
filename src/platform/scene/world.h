#pragma once

#include "platform/base/event.h"
#include "platform/base/state.h"
#include "platform/scene/scene_object.h"

enum class LoadSceneMode
{
    Single,
    Additive,
};

/// A list of root objects. Until it is awake its objects are inactive and their components are not created: that is
/// how templates are kept, and how a scene or a copy is put together before it runs.
class Scene final : public Object
{
public:
    static void Describe(Registry& types);

    explicit Scene(std::string name) : name(std::move(name)) {}
    ~Scene() override;

    const std::string& Name() const { return name; }
    bool IsAwake() const { return awake; }
    std::vector<Ref<SceneObject>> Roots() const;

    /// Moves `object` here with its local placement: under `parent`, which lies in this scene, or else to the roots.
    void Adopt(SceneObject& object, Transform* parent = nullptr);

private:
    friend class Transform;
    friend class World;

    std::string name;
    SiblingList roots;
    bool awake = false;
};

/// The loaded scenes: `State<World>()`.
class World
{
public:
    static void Describe(Registry& types);

    World();

    /// Where new objects go.
    Scene& ActiveScene() const { return *active; }

    /// Holds the objects that survive scene loads.
    Scene& PersistentScene() const { return *persistent; }

    /// Holds the loaded templates, and copies while they are made. It is never awake.
    Scene& TemplateScene() const { return *templates; }

    /// Wakes a scene and raises `OnSceneLoaded`. `Single` first destroys the other scenes and makes it the active one.
    void Open(Scene& scene, LoadSceneMode mode);

    /// Destroys every object of every scene.
    void Clear();

    /// The active objects of the loaded scenes and then the surviving ones, parents first.
    std::vector<Ref<SceneObject>> ActiveObjects() const;

    Event<void(Ref<Scene>, LoadSceneMode)> OnSceneLoaded;

private:
    void Close(Scene& scene);
    void RescueSurvivors(SceneObject& object);

    Ref<Scene> active, persistent, templates;
    std::vector<Ref<Scene>> loaded;
};

/// The first `T` on an active object; null when there is none.
template <class T>
Ref<T> FindObjectOfType()
{
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
        if (Ref<T> component = object->GetComponent<T>())
            return component;
    return nullptr;
}
