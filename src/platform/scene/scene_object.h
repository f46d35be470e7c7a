#pragma once

#include "platform/scene/transform.h"

/// A node of the scene: a transform, a layer, an active flag and components. Its scene or its parent keeps it alive
/// until it is destroyed.
class SceneObject final : public EngineObject
{
public:
    static void Describe(Registry& types);

    /// A new root of the active scene.
    static Ref<SceneObject> Create(std::string name = "New Object");

    /// A new last child, at its parent's origin and on its layer.
    static Ref<SceneObject> Create(std::string name, Transform& parent);

    /// A new root of `scene`.
    static Ref<SceneObject> Create(std::string name, Scene& scene);

    /// The first active object of that name, or at the end of a path such as "Panel/Button", in any loaded scene.
    static Ref<SceneObject> Find(std::string_view path);

    Transform& GetTransform() const;
    Scene& GetScene() const;

    /// From 0 to 31; see layers.h.
    int Layer() const { return layer; }
    void SetLayer(int value);

    bool ActiveSelf() const { return activeSelf; }

    /// Never true for the objects of a template.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Lets the object and its subtree outlive the loading of other scenes.
    void SurviveSceneLoads();

    template <std::derived_from<Component> T>
    Ref<T> AddComponent()
    {
        Ref<T> component = New<T>();
        Attach(*component);
        return component;
    }

    Ref<Component> AddComponent(const TypeInfo& type);

    /// The first component that is a `T`, enabled or not; null when there is none.
    template <class T>
    Ref<T> GetComponent() const
    {
        for (const Ref<Component>& component : Components())
            if (T* match = dynamic_cast<T*>(component.Get()))
                return match;
        return nullptr;
    }

    Ref<Component> GetComponent(const TypeInfo& type) const;

    template <class T>
    Ref<T> GetOrAddComponent()
    {
        Ref<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    template <class T>
    std::vector<Ref<T>> GetComponents() const
    {
        std::vector<Ref<T>> found;
        AppendComponents(found);
        return found;
    }

    /// Of this object and its descendants, parents first. Inactive descendants count only when asked for.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false)
    {
        std::vector<Ref<T>> found;
        for (const Ref<SceneObject>& object : Subtree(includeInactive))
            object->AppendComponents(found);
        return found;
    }

    template <class T>
    Ref<T> GetComponentInChildren(bool includeInactive = false)
    {
        for (const Ref<SceneObject>& object : Subtree(includeInactive))
            if (Ref<T> component = object->GetComponent<T>())
                return component;
        return nullptr;
    }

    /// Of this object, or else of its nearest ancestor that has one, active or not.
    template <class T>
    Ref<T> GetComponentInParent() const
    {
        for (Ref<Transform> node = GetTransform(); node; node = node->Parent())
            if (Ref<T> component = node->GetComponent<T>())
                return component;
        return nullptr;
    }

    /// The transform comes first. Copy the list before calling anything that may add or destroy a component.
    const std::vector<Ref<Component>>& Components() const;

    /// This object and its descendants, parents first.
    std::vector<Ref<SceneObject>> Subtree(bool includeInactive = true);

    /// Calls the described method of that name on every component that has one, disabled ones too. An inactive object
    /// gets no messages. A handler's failure is logged. Answers whether there was a handler.
    bool SendMessage(std::string_view method, const Variant& argument = {});

    /// The same for this object and its descendants.
    void BroadcastMessage(std::string_view method, const Variant& argument = {});

private:
    friend class Component;
    friend class Scene;
    friend class Transform;
    friend class World;

    SceneObject() = default;

    static Ref<SceneObject> Make(std::string name, Transform* parent, Scene* scene);
    void Attach(Component& component);
    void AppendSubtree(std::vector<Ref<SceneObject>>& objects, bool includeInactive);

    /// Brings `activeInHierarchy` up to date in the subtree, then lets the components act on it.
    void RefreshActivity();
    void UpdateActiveFlags(std::vector<Ref<Component>>& affected);
    static void Refresh(const std::vector<Ref<Component>>& affected);
    void Dismantle() override;

    template <class T>
    void AppendComponents(std::vector<Ref<T>>& found) const
    {
        for (const Ref<Component>& component : Components())
            if (T* match = dynamic_cast<T*>(component.Get()))
                found.emplace_back(match);
    }

    Transform* transform = nullptr;
    std::vector<Ref<Component>> components;
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool survivesSceneLoads = false;
};

template <class T>
Ref<T> Component::GetComponent() const
{
    return Owner().GetComponent<T>();
}
