#pragma once

#include "core/maths/vector_arithmetic.h"
#include "platform/scene/scene_object.h"

namespace GameUtils
{
/// Between the world and the object's own space (`self`) or its parent's. Without that space, the point stays as it is.
Vector3 World2Location(const Ref<SceneObject>& obj, Vector3 world, bool self);
Vector3 World2Location(const Ref<Transform>& tf, Vector3 world, bool self);
Vector3 Location2World(const Ref<SceneObject>& obj, Vector3 locationPosition, bool self);
Vector3 Location2World(const Ref<Transform>& tf, Vector3 locationPosition, bool self);

/// The object's own position; `ErrVector3` when it is missing.
Vector3 Location2World(const Ref<SceneObject>& obj);
Vector3 Location2World(const Ref<Transform>& tf);

/// Position and rotation, as `local` says, and always the local scale.
void CopyTransform(const Ref<Transform>& to, const Ref<Transform>& from, bool local);
void CopyTransform(const Ref<SceneObject>& to, const Ref<SceneObject>& from, bool local);

/// These answer a changed copy of the local position, or `ErrVector3`. The object does not move.
Vector3 OnlySetOneTransform(const Ref<SceneObject>& go, float f, PointType t);
Vector3 OnlySetXYTransform(float x, float y, const Ref<SceneObject>& obj);
Vector3 OnlyAddXYTransform(float x, float y, const Ref<SceneObject>& obj);

/// The local values from `go` up to and including `parent`, or the root when that is missing, multiplied or added.
/// A `parent` that is no ancestor gives the object's own value.
Vector3 GetParentTreeScale(const Ref<SceneObject>& go, const Ref<SceneObject>& parent = {});
Vector3 GetParentTreeEulerAngles(const Ref<SceneObject>& go, const Ref<SceneObject>& parent = {});

/// Throws `NullReferenceError` for an object without that kind of box collider.
Vector3 GetBoxColliderSize(const Ref<SceneObject>& go, bool mulScale, bool is2D);

/// The unit direction from `go2` to `go1` in the space of the parent of `go2`; up when they coincide.
Vector2 GetRad2D(const Ref<SceneObject>& go1, const Ref<SceneObject>& go2);

/// Turns a dynamic 2D body to face along its velocity; a mirrored object faces with its other end.
void UpdateRigidbody2DRotation(const Ref<SceneObject>& go);
} // namespace GameUtils

namespace QZUtils
{
/// Around the meshes of the object and its active descendants; one without a mesh counts as a point.
/// An inactive object gives the empty box at the origin.
Bounds CalcGamaObjectBoundsInWorld(SceneObject& go);
} // namespace QZUtils

/// Null for a missing object.
Ref<Transform> TransformOf(const Ref<SceneObject>& object);

void DescribeTransformSpaces(Registry& types);
