/*
 * Copies a scene object's tree in three moves: build the objects and components, fill in their
 * saved members, then hand the root to its final scene. The map `copies` ties these together,
 * since a reference met while filling in is looked up there. `InstantiateObject` picks the tree to
 * copy, and leaves what is neither a scene object nor a component to `Duplicate`.
 */
#include "platform/scene/instantiate.h"

#include "platform/base/errors.h"
#include "platform/reflect/references.h"
#include "platform/scene/world.h"

namespace
{
/// Copies one tree, in the scene where nothing runs.
class TreeCopier
{
public:
    explicit TreeCopier(SceneObject& original)
        : root(SceneObject::Create(original.Name() + "(Clone)", State<World>().TemplateScene()))
    {}

    // Removes the half-made tree when an exception ends the work before `Deliver` has finished.
    ~TreeCopier()
    {
        if (!delivered)
            DestroyImmediate(root);
    }

    void Copy(SceneObject& original)
    {
        // First every object and component, so that references can lead forward.
        BuildShape(original, *root);
        for (const Ref<Component>& component : components)
            CopyMembers(*component, *copies.at(component.Get()));
    }

    void Deliver(Transform* parent, const std::optional<WorldPlacement>& placement)
    {
        if (placement)
        {
            // The placement is in world terms, while the transform is set in local ones. Under an
            // unrotated, unscaled parent at x 10, a wanted x of 12 becomes a local 2. The scale
            // stays the original's.
            Transform& transform = root->GetTransform();
            transform.SetLocalPosition(parent ? parent->InverseTransformPoint(placement->position)
                                              : placement->position);
            transform.SetLocalRotation((parent ? Inverse(parent->Rotation()) : Quaternion()) * placement->rotation);
        }
        (parent ? parent->Owner().GetScene() : State<World>().ActiveScene()).Adopt(*root, parent);
        delivered = true;
    }

    /// Scene objects, components and assets outside the tree are shared, as is what scripts and systems hand out.
    /// Records belong to their holder.
    Ref<Object> CopyOf(Object& original)
    {
        if (const auto known = copies.find(&original); known != copies.end())
            return known->second;

        const TypeInfo& type = TypeOf(original);
        if (dynamic_cast<EngineObject*>(&original) || !type.create || !type.base)
            return original;

        // Entered in the map before its members are copied: a record that leads back to itself
        // then finds its copy instead of recursing for ever.
        const Ref<Object> record = copies[&original] = type.create();
        CopyMembers(original, *record);
        return record;
    }

private:
    void BuildShape(SceneObject& original, SceneObject& copy)
    {
        copy.SetLayer(original.Layer());
        copy.SetActive(original.ActiveSelf());
        copies[&original] = copy;

        const Transform& from = original.GetTransform();
        Transform& to = copy.GetTransform();
        to.SetLocalPosition(from.LocalPosition());
        to.SetLocalRotation(from.LocalRotation());
        to.SetLocalScale(from.LocalScale());
        // The new object brought its transform along, so the pair is entered here for references
        // to it.
        copies[&from] = to;

        for (const Ref<Component>& component : original.Components())
        {
            // A component that only the engine can make is made again by whatever added it.
            if (const TypeInfo& type = TypeOf(*component); type.create)
            {
                copies[component.Get()] = copy.AddComponent(type);
                components.push_back(component);
            }
        }

        // Only the root gets the suffix; children keep their names.
        for (const Ref<Transform>& child : from.Children())
            BuildShape(child->Owner(), *SceneObject::Create(child->Name(), to));
    }

    void CopyMembers(Object& from, Object& to)
    {
        CopySavedMembers(from, to, [this](Object& referred) { return CopyOf(referred); });
    }

    Ref<SceneObject> root;
    // The originals, in the order their copies were made.
    std::vector<Ref<Component>> components;
    std::unordered_map<const Object*, Ref<Object>> copies;
    bool delivered = false;
};
} // namespace

Ref<EngineObject> InstantiateObject(const Ref<EngineObject>& original, const Ref<Transform>& parent,
                                    const std::optional<WorldPlacement>& placement)
{
    if (!original)
        throw NullReferenceError("The object to instantiate is missing");

    const Ref<Component> component = original.As<Component>();
    const Ref<SceneObject> object = component ? component->Owner() : original.As<SceneObject>();
    if (!object)
    {
        // `parent` and `placement` play no part here.
        const Ref<EngineObject> copy = original->Duplicate();
        copy->SetName(original->Name() + "(Clone)");
        return copy;
    }

    TreeCopier copier(*object);
    copier.Copy(*object);
    // Looks up the counterpart of what was passed in, be it the object or one of its components.
    const Ref<EngineObject> copy = copier.CopyOf(*original).As<EngineObject>();
    copier.Deliver(parent ? parent.Get() : nullptr, placement);
    return copy;
}
