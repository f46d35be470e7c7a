/*
 * Converts points between world and local space, copies and combines transform values, and
 * measures objects for placement, with physics helpers beside them. The overloads for objects turn
 * their argument into a transform and hand it to the overload for transforms, so a missing object
 * is handled in one place. The functions that climb or descend the hierarchy read its current
 * state at each call and keep nothing.
 */
#include "core/objects/transform_spaces.h"

#include "platform/physics/physics.h"
#include "platform/physics/rigid_bodies.h"
#include "platform/reflect/registry.h"
#include "platform/render/mesh_renderer.h"

#include <cmath>
#include <functional>

Ref<Transform> TransformOf(const Ref<SceneObject>& object)
{
    return object ? &object->GetTransform() : nullptr;
}

namespace
{
// For a root object the parent is null, and the callers then leave the point unchanged, since
// local and world space are the same there.
Ref<Transform> SpaceOf(const Ref<Transform>& tf, bool self)
{
    return !tf || self ? tf : tf->Parent();
}

// Climbs from the parent of `go` and combines as it goes. With local scales 2, 3 and 4 from `go`
// upwards, a `last` at the middle object gives 6, no `last` gives 24, and an unrelated `last`
// gives 2.
template <class Combine>
Vector3 AlongParents(const SceneObject& go, const Ref<SceneObject>& last, Vector3 (Transform::*local)() const,
                     Combine combine)
{
    const Vector3 own = (go.GetTransform().*local)();
    Vector3 total = own;
    for (Ref<Transform> above = go.GetTransform().Parent(); above; above = above->Parent())
    {
        total = combine(total, (*above.*local)());
        // Tested after combining, so the value of `last` itself is included.
        if (last == &above->Owner())
            return total;
    }
    return last ? own : total;
}

Bounds OwnWorldBounds(const SceneObject& go)
{
    // A mesh has its bounds in local space and needs the object's matrix; the skinned renderer
    // already answers in world space. The mesh filter wins when an object has both.
    if (const Ref<MeshFilter> filter = go.GetComponent<MeshFilter>(); filter && filter->sharedMesh)
        return filter->sharedMesh->GetBounds().Transformed(go.GetTransform().LocalToWorld());
    if (const Ref<SkinnedMeshRenderer> skin = go.GetComponent<SkinnedMeshRenderer>())
        return skin->WorldBounds();
    // A box without size at the object's position, so that the object still widens the bounds of
    // its parent.
    return {go.GetTransform().Position(), {}};
}
} // namespace

namespace GameUtils
{
Vector3 World2Location(const Ref<SceneObject>& obj, Vector3 world, bool self)
{
    return World2Location(TransformOf(obj), world, self);
}

Vector3 World2Location(const Ref<Transform>& tf, Vector3 world, bool self)
{
    const Ref<Transform> space = SpaceOf(tf, self);
    return space ? space->InverseTransformPoint(world) : world;
}

Vector3 Location2World(const Ref<SceneObject>& obj, Vector3 locationPosition, bool self)
{
    return Location2World(TransformOf(obj), locationPosition, self);
}

Vector3 Location2World(const Ref<Transform>& tf, Vector3 locationPosition, bool self)
{
    const Ref<Transform> space = SpaceOf(tf, self);
    return space ? space->TransformPoint(locationPosition) : locationPosition;
}

Vector3 Location2World(const Ref<SceneObject>& obj)
{
    return Location2World(TransformOf(obj));
}

Vector3 Location2World(const Ref<Transform>& tf)
{
    return tf ? tf->Position() : ErrVector3;
}

void CopyTransform(const Ref<Transform>& to, const Ref<Transform>& from, bool local)
{
    if (!to || !from)
        return;

    if (local)
    {
        to->SetLocalPosition(from->LocalPosition());
        to->SetLocalRotation(from->LocalRotation());
    }
    else
    {
        // These setters work in world space, so the target ends up in the same place even under
        // another parent.
        to->SetPosition(from->Position());
        to->SetRotation(from->Rotation());
    }
    // The scale is copied locally in both modes, so under parents of different scale the two
    // objects can still differ in size.
    to->SetLocalScale(from->LocalScale());
}

void CopyTransform(const Ref<SceneObject>& to, const Ref<SceneObject>& from, bool local)
{
    CopyTransform(TransformOf(to), TransformOf(from), local);
}

Vector3 OnlySetOneTransform(const Ref<SceneObject>& go, float f, PointType t)
{
    if (!go || t == PointType::w)
        return ErrVector3;
    // The 0 only fills the fourth component; `w` was refused above because a position has none.
    return OnlySetVectorOne(f, {go->GetTransform().LocalPosition(), 0}, t);
}

Vector3 OnlySetXYTransform(float x, float y, const Ref<SceneObject>& obj)
{
    return obj ? Vector3(x, y, obj->GetTransform().LocalPosition().z) : ErrVector3;
}

Vector3 OnlyAddXYTransform(float x, float y, const Ref<SceneObject>& obj)
{
    return obj ? obj->GetTransform().LocalPosition() + Vector3(x, y, 0) : ErrVector3;
}

Vector3 GetParentTreeScale(const Ref<SceneObject>& go, const Ref<SceneObject>& parent)
{
    // A missing object gives 1, which is neutral in a product, as 0 is for the sum of angles
    // below.
    return go ? AlongParents(*go, parent, &Transform::LocalScale, std::multiplies()) : Vector3(1);
}

Vector3 GetParentTreeEulerAngles(const Ref<SceneObject>& go, const Ref<SceneObject>& parent)
{
    // Angles are added axis by axis and not wrapped, so 270 and 180 give 450.
    return go ? AlongParents(*go, parent, &Transform::LocalEulerAngles, std::plus()) : Vector3(0);
}

Vector3 GetBoxColliderSize(const Ref<SceneObject>& go, bool mulScale, bool is2D)
{
    if (!go)
        return {};

    const Vector3 size =
        is2D ? Vector3(go->GetComponent<BoxCollider2D>()->size, 0) : go->GetComponent<BoxCollider>()->size;
    // Only the object's own scale is applied, not that of its parents.
    return mulScale ? size * go->GetTransform().LocalScale() : size;
}

Vector2 GetRad2D(const Ref<SceneObject>& go1, const Ref<SceneObject>& go2)
{
    if (!go1 || !go2)
        return {};

    // Both points must be in the space of the parent of `go2` before they are subtracted. With no
    // parent, `go1` at (3, 4) and `go2` at the origin, the offset is (3, 4) and the direction
    // (0.6, 0.8).
    const Vector3 offset = World2Location(go2, Location2World(go1), false) - go2->GetTransform().LocalPosition();
    // Depth is dropped before normalizing, so objects that differ only in z count as coinciding.
    const Vector2 direction = Normalized(Vector2(offset));
    return direction == Vector2(0) ? Vector2(0, 1) : direction;
}

void UpdateRigidbody2DRotation(const Ref<SceneObject>& go)
{
    const Ref<Rigidbody2D> body = go ? go->GetComponent<Rigidbody2D>() : nullptr;
    if (!body || body->bodyType != BodyType::Dynamic)
        return;

    // A mirrored object gets the opposite direction: for a velocity of (0, 5) the angle is 90
    // degrees normally and -90 when x is mirrored.
    const Vector2 facing = go->GetTransform().LocalScale().x > 0 ? body->velocity : -body->velocity;
    body->MoveRotation(glm::degrees(std::atan2(facing.y, facing.x)));
}
} // namespace GameUtils

Bounds QZUtils::CalcGamaObjectBoundsInWorld(SceneObject& go)
{
    go.RequireAlive();
    // Needed for the object the caller passes, which may be inactive through a parent.
    if (!go.ActiveInHierarchy())
        return {};

    Bounds bounds = OwnWorldBounds(go);
    for (const Ref<Transform>& child : go.GetTransform().Children())
        if (child->Owner().ActiveSelf())
            bounds.Encapsulate(CalcGamaObjectBoundsInWorld(child->Owner()));
    return bounds;
}

void DescribeTransformSpaces(Registry& types)
{
    using namespace GameUtils;
    using Obj = const Ref<SceneObject>&;
    using Tf = const Ref<Transform>&;

    // `Overload` picks one function by its parameter types, since the bare name of an overloaded
    // function is ambiguous.
    types.Statics("GameUtils")
        .Static("World2Location", Overload<Obj, Vector3, bool>(&World2Location))
        .Static("World2Location", Overload<Tf, Vector3, bool>(&World2Location))
        .Static("Location2World", Overload<Obj>(&Location2World))
        .Static("Location2World", Overload<Tf>(&Location2World))
        .Static("Location2World", Overload<Obj, Vector3, bool>(&Location2World))
        .Static("Location2World", Overload<Tf, Vector3, bool>(&Location2World))
        .Static("CopyTransform", Overload<Tf, Tf, bool>(&CopyTransform))
        .Static("CopyTransform", Overload<Obj, Obj, bool>(&CopyTransform))
        .Static("OnlySetOneTransform", &OnlySetOneTransform)
        .Static("OnlySetXYTransform", &OnlySetXYTransform)
        .Static("OnlyAddXYTransform", &OnlyAddXYTransform)
        .Static("GetParentTreeScale", &GetParentTreeScale)
        .Static("GetParentTreeEulerAngles", &GetParentTreeEulerAngles)
        .Static("GetBoxColliderSize", &GetBoxColliderSize)
        .Static("GetRad2D", &GetRad2D)
        .Static("UpdateRigidbody2DRotation", &UpdateRigidbody2DRotation);
    types.Statics("QZUtils").Static("CalcGamaObjectBoundsInWorld", &QZUtils::CalcGamaObjectBoundsInWorld);
}
