#pragma once

#include "platform/base/maths.h"
#include "platform/physics/physics_collider.h"

#include <optional>

class Collider;
class Mesh;

struct RaycastHit
{
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal; ///< Toward the side that the ray came from.
    float distance = 0;
    Vector2 textureCoord; ///< On mesh colliders only.
};

/// A shape in 3D space, for ray casts and contacts.
class Collider : public PhysicsCollider
{
public:
    static void Describe(Registry& types);

    /// Where the ray first meets it, as the transform stands now, enabled or not.
    virtual std::optional<RaycastHit> Raycast(const Ray& ray) = 0;

private:
    PhysicsSpace& Space() const final;
};

/// A box in its object's space. It may be flat, as those of widgets are. A ray from inside does not hit it.
class BoxCollider final : public Collider
{
public:
    static void Describe(Registry& types);

    std::optional<RaycastHit> Raycast(const Ray& ray) override;

    Vector3 center;
    Vector3 size{1};

private:
    std::size_t ShapeHash() const override;
};

/// The triangles of a mesh, which rays hit from either side.
class MeshCollider final : public Collider
{
public:
    static void Describe(Registry& types);

    std::optional<RaycastHit> Raycast(const Ray& ray) override;

    /// When it has none at its creation, it takes that of the object's `MeshFilter`.
    Ref<Mesh> sharedMesh;

    /// Contacts are with the mesh's convex hull. So they always are for a trigger and on a dynamic body.
    bool convex = false;

private:
    void OnCreate() override;
    std::size_t ShapeHash() const override;
};
