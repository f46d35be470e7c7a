/*
 * Builds, finds, activates, searches and tears down the nodes of the scene tree, and describes
 * them to the registry. A node's place in the tree lives in its transform, so scene, parent and
 * children are reached through that, while the node keeps the component list and the active flags.
 * A change of activity runs in two passes: the flags of the subtree are settled first and the
 * components refreshed afterwards. Creation runs through Make and destruction through Dismantle,
 * and both depend on the order of their steps.
 */
#include "platform/scene/scene_object.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/layers.h"
#include "platform/scene/world.h"

#include <algorithm>

namespace
{
// Takes the list by value, so filtering what Components() returns leaves the object's own list
// alone. Derived types match too: asking for Component itself keeps the whole list.
std::vector<Ref<Component>> OfType(std::vector<Ref<Component>> components, const TypeInfo& type)
{
    std::erase_if(components, [&](const Ref<Component>& component) { return !TypeOf(*component).Is(type); });
    return components;
}

std::vector<Ref<Component>> AllInChildren(SceneObject& object, const TypeInfo& type, bool includeInactive)
{
    return OfType(object.GetComponentsInChildren<Component>(includeInactive), type);
}

Ref<Component> FirstInChildren(SceneObject& object, const TypeInfo& type, bool includeInactive)
{
    // Subtrees list parents first, so a match on the object itself wins over one further down.
    const std::vector<Ref<Component>> all = AllInChildren(object, type, includeInactive);
    return all.empty() ? nullptr : all.front();
}

Ref<Component> FirstInParent(SceneObject& object, const TypeInfo& type)
{
    const Ref<Component> own = object.GetComponent(type);
    const Ref<Transform> parent = object.GetTransform().Parent();
    // Climbs until there is a match or no parent is left; a root answers with its own result,
    // which may be null. With the match on the grandparent, the function runs three times.
    return own || !parent ? own : FirstInParent(parent->Owner(), type);
}
} // namespace

void SceneObject::Describe(Registry& types)
{
    using T = SceneObject;
    // Defaults refers to the entry just before it, here the constructor that takes a name alone.
    // The lambdas pick the TypeInfo versions of members that are also templates.
    types.Class<T, EngineObject>("SceneObject")
        .Constructor(Overload<std::string>(&T::Create))
        .Defaults("New Object")
        .Constructor(Overload<std::string, Transform&>(&T::Create))
        .Static("Find", &T::Find)
        .Property("transform", &T::GetTransform)
        .Property("scene", &T::GetScene)
        .Property("layer", &T::Layer, &T::SetLayer)
        .Property("activeSelf", &T::ActiveSelf)
        .Property("activeInHierarchy", &T::ActiveInHierarchy)
        .Method("SetActive", &T::SetActive)
        .Method("SurviveSceneLoads", &T::SurviveSceneLoads)
        .Method("AddComponent", [](T& self, const TypeInfo& type) { return self.AddComponent(type); })
        .Method("GetComponent", [](T& self, const TypeInfo& type) { return self.GetComponent(type); })
        .Method("GetComponents", [](T& self, const TypeInfo& type) { return OfType(self.Components(), type); })
        .Method("GetComponentInChildren", &FirstInChildren)
        .Method("GetComponentsInChildren", &AllInChildren)
        .Method("GetComponentInParent", &FirstInParent)
        .Method("SendMessage", &T::SendMessage)
        .Method("BroadcastMessage", &T::BroadcastMessage);
}

Ref<SceneObject> SceneObject::Create(std::string name)
{
    return Create(std::move(name), State<World>().ActiveScene());
}

Ref<SceneObject> SceneObject::Create(std::string name, Transform& parent)
{
    return Make(std::move(name), &parent, nullptr);
}

Ref<SceneObject> SceneObject::Create(std::string name, Scene& scene)
{
    return Make(std::move(name), nullptr, &scene);
}

Ref<SceneObject> SceneObject::Make(std::string name, Transform* parent, Scene* scene)
{
    const Ref<Transform> transform = new Transform();
    // Checked before anything is linked, so a refused parent leaves the tree as it was.
    if (parent)
        transform->CheckNewParent(*parent);

    const Ref<SceneObject> object = new SceneObject();
    object->SetName(std::move(name));
    object->layer = parent ? parent->Owner().layer : Layers::Default;
    object->transform = transform.Get();
    // Attaching here, ahead of any other component, is what puts the transform first in the list.
    // It also sets the owner, which Link needs because the sibling list stores owners.
    object->Attach(*transform);
    transform->lacksHook.fill(true);
    transform->hadFirstFrame = true;
    transform->Link(parent, scene);
    // Has to follow Link, since activity is read from the parent or the scene. Under an active
    // parent the flag turns from false to true; in a scene that is not awake it stays false.
    object->RefreshActivity();
    return object;
}

Ref<SceneObject> SceneObject::Find(std::string_view path)
{
    const std::size_t slash = path.find('/');
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
    {
        // For "Panel/Button" this compares with "Panel"; without a slash, substr yields the whole
        // path.
        if (object->Name() != path.substr(0, slash))
            continue;
        if (slash == path.npos)
            return object;
        // Transform::Find ignores activity, so the result is tested here. If this "Panel" has no
        // active "Button", the search goes on with the next object named "Panel".
        if (const Ref<Transform> found = object->transform->Find(path.substr(slash + 1));
            found && found->Owner().activeInHierarchy)
            return found->Owner();
    }
    return nullptr;
}

Transform& SceneObject::GetTransform() const
{
    RequireAlive();
    return *transform;
}

Scene& SceneObject::GetScene() const
{
    // Link stores a scene in root transforms and null in the others, hence the walk to the root.
    return *Ref<Scene>(GetTransform().Root().scene);
}

// Affects this object alone. A child copies its parent's layer on creation and does not follow
// later changes.
void SceneObject::SetLayer(int value)
{
    RequireAlive();
    if (value < 0 || value >= Layers::Count)
        throw ArgumentError(fmt::format("a layer from 0 to {} expected, got {}", Layers::Count - 1, value));
    layer = value;
}

void SceneObject::SetActive(bool value)
{
    RequireAlive();
    // Under an inactive parent nothing else changes for now; the value counts once the parent
    // becomes active.
    activeSelf = value;
    RefreshActivity();
}

void SceneObject::RefreshActivity()
{
    // Holds its own references, so a component that changes some object's list during Refresh does
    // not disturb the loop.
    std::vector<Ref<Component>> affected;
    UpdateActiveFlags(affected);
    Refresh(affected);
}

void SceneObject::Refresh(const std::vector<Ref<Component>>& affected)
{
    for (const Ref<Component>& component : affected)
        component->Refresh();
}

void SceneObject::UpdateActiveFlags(std::vector<Ref<Component>>& affected)
{
    const bool above = transform->parent ? transform->parent->Owner().activeInHierarchy
                                         : transform->scene && transform->scene->IsAwake();
    // When this flag stays the same, nothing below can change either, so the walk stops. If a
    // parent is switched off and its child was already off by its own flag, the child's subtree is
    // skipped.
    if (activeInHierarchy == (activeSelf && above))
        return;

    activeInHierarchy = !activeInHierarchy;
    affected.insert(affected.end(), components.begin(), components.end());
    for (int i = 0; i < transform->ChildCount(); ++i)
        transform->GetChild(i).Owner().UpdateActiveFlags(affected);
}

void SceneObject::SurviveSceneLoads()
{
    survivesSceneLoads = true;
    // A child, or an object in a scene that is not awake, just gets the flag; a living root of an
    // awake scene moves to the persistent scene at once.
    if (!GetTransform().parent && !IsDying() && GetScene().IsAwake())
        State<World>().PersistentScene().Adopt(*this);
}

Ref<Component> SceneObject::AddComponent(const TypeInfo& type)
{
    if (!type.create || !type.Is(TypeOf<Component>()))
        throw ArgumentError(fmt::format("{} is not a component that can be added", type.name));

    const Ref<Component> component = type.create().As<Component>();
    Attach(*component);
    return component;
}

void SceneObject::Attach(Component& component)
{
    RequireAlive();
    if (IsDying())
        throw InvalidOperationError(fmt::format("\"{}\" is being destroyed and takes no components", Name()));

    // Owner and list are both set before Refresh, so the component is fully in place when it first
    // acts.
    component.owner = this;
    components.emplace_back(component);
    component.Refresh();
}

Ref<Component> SceneObject::GetComponent(const TypeInfo& type) const
{
    for (const Ref<Component>& component : Components())
        if (TypeOf(*component).Is(type))
            return component;
    return nullptr;
}

const std::vector<Ref<Component>>& SceneObject::Components() const
{
    RequireAlive();
    return components;
}

std::vector<Ref<SceneObject>> SceneObject::Subtree(bool includeInactive)
{
    std::vector<Ref<SceneObject>> objects;
    AppendSubtree(objects, includeInactive);
    return objects;
}

void SceneObject::AppendSubtree(std::vector<Ref<SceneObject>>& objects, bool includeInactive)
{
    objects.emplace_back(this);
    // The filter reads the child's own flag, not its activity in the hierarchy. An inactive
    // starting object is still listed, together with its children that are switched on.
    for (int i = 0; i < GetTransform().ChildCount(); ++i)
        if (SceneObject& child = transform->GetChild(i).Owner(); includeInactive || child.activeSelf)
            child.AppendSubtree(objects, includeInactive);
}

bool SceneObject::SendMessage(std::string_view method, const Variant& argument)
{
    RequireAlive();
    if (!activeInHierarchy)
        return false;

    bool handled = false;
    // Works on a copy because a handler may add or destroy components; those gone in the meantime
    // test as null. A handler that fails still counts as a handler, so the answer is then true.
    for (const Ref<Component>& component : std::vector(components))
        if (component && !Guarded([&] { handled |= CallByName(*component, method, argument); }))
            handled = true;
    return handled;
}

void SceneObject::BroadcastMessage(std::string_view method, const Variant& argument)
{
    // The list is fixed before the first message. Objects destroyed by a handler are skipped here,
    // and those deactivated by one are turned away in SendMessage.
    for (const Ref<SceneObject>& object : Subtree(false))
        if (object)
            object->SendMessage(method, argument);
}

void SceneObject::Dismantle()
{
    // What is dying already belongs to a destruction further up the stack, whose hook has started this one.
    std::vector<Ref<SceneObject>> objects = Subtree();
    std::erase_if(objects, [](const Ref<SceneObject>& object) { return object->IsDying(); });

    std::vector<Ref<Component>> parts;
    for (const Ref<SceneObject>& object : objects)
    {
        object->BeginDestruction();
        std::ranges::copy_if(object->components, std::back_inserter(parts),
                             [](const Ref<Component>& component) { return !component->IsDying(); });
    }

    // The whole tree stands until the last hook has run.
    for (const Ref<Component>& component : parts)
        component->BeginDestruction();
    // By now the objects and parts are marked as dying, so a destruction started from a hook
    // leaves them out instead of handling them twice.
    for (const Ref<Component>& component : parts)
        component->Refresh();
    for (const Ref<Component>& component : parts)
        component->RunOnDestroy();

    // Children() returns a copy, which lets Unlink change the list during the loop. A child whose
    // own destruction is still under way is cut loose here too; its later Unlink finds neither
    // parent nor scene and does nothing.
    transform->Unlink();
    for (const Ref<SceneObject>& object : objects)
        for (const Ref<Transform>& child : object->transform->Children())
            child->Unlink();
    for (const Ref<Component>& component : parts)
        component->Detach();
    for (const Ref<SceneObject>& object : objects)
    {
        object->components.clear();
        object->activeInHierarchy = false;
        object->FinishDestruction();
    }
}
