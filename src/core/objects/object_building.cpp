/*
 * Copies templates into the scene, attaches children, sets layers and shaders on renderers, and
 * merges mesh colliders. The functions keep no state between calls and work directly on the
 * objects they are given. The overloads of `InstantiatePrefab` share one helper and differ only in
 * the parent and placement they pass.
 */
#include "core/objects/object_building.h"

#include "core/objects/transform_spaces.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/physics/rigid_bodies.h"
#include "platform/reflect/registry.h"
#include "platform/render/renderer.h"
#include "platform/scene/instantiate.h"
#include "platform/scene/layers.h"

namespace QZUtils
{
namespace
{
Ref<SceneObject> CopyOfTemplate(std::string_view path, const Ref<Transform>& parent = {},
                                const std::optional<WorldPlacement>& placement = {})
{
    // A template that does not load gives null instead of an exception, so callers have to check
    // the result.
    const Ref<SceneObject> original = Resources::Load<SceneObject>(path);
    return original ? Instantiate(original, parent, placement) : nullptr;
}
} // namespace

Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath)
{
    return CopyOfTemplate(prefabFullpath);
}

Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath, SceneObject& parent)
{
    return CopyOfTemplate(prefabFullpath, parent.GetTransform());
}

Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath, Vector3 pos, Quaternion rotation,
                                   SceneObject& parent)
{
    return CopyOfTemplate(prefabFullpath, parent.GetTransform(), WorldPlacement{pos, rotation});
}

Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, SceneObject& child, bool layerFollowParent)
{
    // Without a parent there is no layer to take over, so the child keeps its own.
    if (layerFollowParent && parent)
        child.SetLayer(parent->Layer());

    Transform& transform = child.GetTransform();
    // The parent comes first because the local values set below are relative to it.
    transform.SetParent(TransformOf(parent), false);
    transform.SetLocalScale(Vector3(1));
    transform.SetLocalRotation({});
    transform.SetLocalPosition({});
    return child;
}

int CalcLayer(const std::vector<std::string>& layers)
{
    // Masks of 8 and 32 combine to 40. A repeated name changes nothing, and an empty list gives 0.
    int mask = 0;
    for (const std::string& name : layers)
        mask |= Layers::MaskOf(Layers::NameToLayer(name));
    return mask;
}

void SetAllRenderersLayer(SceneObject& go, std::string_view layerName)
{
    // The name is resolved and checked before the loop, so an unknown one throws with no object
    // changed.
    const int layer = Layers::NameToLayer(layerName);
    if (layer < 0)
        throw ArgumentError(fmt::format("There is no layer named \"{}\"", layerName));

    // Only objects that have a renderer get the layer; others in the hierarchy keep theirs.
    for (const Ref<Renderer>& renderer : go.GetComponentsInChildren<Renderer>())
        renderer->Owner().SetLayer(layer);
}

void SetShader(SceneObject& go, const Ref<Shader>& shader)
{
    // The shared material is only tested for presence. The shader is set on the renderer's own
    // material, and renderers without a material are passed over.
    for (const Ref<Renderer>& renderer : go.GetComponentsInChildren<Renderer>(true))
        if (renderer->SharedMaterial())
            renderer->OwnMaterial()->shader = shader;
}

Ref<MeshCollider> CombineMeshCollidersToTarget(SceneObject& target, bool destroyRigidbody)
{
    const Matrix worldToTarget = target.GetTransform().WorldToLocal();
    // Collected before the combined collider is added, so the new one is neither merged into
    // itself nor destroyed with the parts.
    const std::vector<Ref<MeshCollider>> parts = target.GetComponentsInChildren<MeshCollider>();

    const Ref<Mesh> mesh = New<Mesh>();
    // The product applies right to left: from the part to the world, then into the target's space.
    // With no rotation or scaling, a point at x = 1 in a part at x = 5 is at 6 in the world, and
    // at 3 for a target at x = 3.
    for (const Ref<MeshCollider>& part : parts)
        if (part->sharedMesh)
            mesh->Append(*part->sharedMesh, worldToTarget * part->GetTransform().LocalToWorld());

    // A pass of its own, because the meshes and transforms of the parts have to be read before the
    // parts are destroyed.
    for (const Ref<MeshCollider>& part : parts)
    {
        Destroy(part);
        if (destroyRigidbody)
            Destroy(part->GetComponent<Rigidbody>());
    }

    // The vertices are now in the target's local space, so the collider belongs on the target
    // itself. With no parts it is still added, with a mesh to which nothing was appended.
    const Ref<MeshCollider> combined = target.AddComponent<MeshCollider>();
    combined->sharedMesh = mesh;
    return combined;
}
} // namespace QZUtils

void DescribeObjectBuilding(Registry& types)
{
    using namespace QZUtils;
    types.Statics("QZUtils")
        .Static("InstantiatePrefab", Overload<std::string_view>(&InstantiatePrefab))
        .Static("InstantiatePrefab", Overload<std::string_view, SceneObject&>(&InstantiatePrefab))
        .Static("InstantiatePrefab", Overload<std::string_view, Vector3, Quaternion, SceneObject&>(&InstantiatePrefab))
        .Static("AddChild", &AddChild)
        .Static("CalcLayer", &CalcLayer)
        .Static("SetAllRenderersLayer", &SetAllRenderersLayer)
        .Static("SetShader", &SetShader)
        .Static("CombineMeshCollidersToTarget", &CombineMeshCollidersToTarget);
}
