#pragma once

#include "platform/physics/colliders.h"
#include "platform/render/shader.h"
#include "platform/scene/scene_object.h"

namespace QZUtils
{
/// A copy of a template of the built-in resources; null when there is none at that path.
Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath);
Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath, SceneObject& parent);

/// `pos` and `rotation` are in world space.
Ref<SceneObject> InstantiatePrefab(std::string_view prefabFullpath, Vector3 pos, Quaternion rotation,
                                   SceneObject& parent);

/// Puts `child` at the origin of `parent`, or of the scene, unscaled and unturned, and returns it.
Ref<SceneObject> AddChild(const Ref<SceneObject>& parent, SceneObject& child, bool layerFollowParent);

/// The mask of those layers. A name that no layer has sets bit 31.
int CalcLayer(const std::vector<std::string>& layers);

/// For the object and its active descendants. Throws `ArgumentError` for an unknown layer.
void SetAllRenderersLayer(SceneObject& go, std::string_view layerName);

/// For the whole subtree. Materials that other objects share are copied first.
void SetShader(SceneObject& go, const Ref<Shader>& shader);

/// Replaces the mesh colliders of the object and its active descendants by one on the object.
Ref<MeshCollider> CombineMeshCollidersToTarget(SceneObject& target, bool destroyRigidbody);
} // namespace QZUtils

void DescribeObjectBuilding(Registry& types);
