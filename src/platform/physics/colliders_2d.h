#pragma once

#include "platform/physics/physics_collider.h"
#include "platform/physics/polygon.h"

#include <optional>

class Collider2D;

struct RaycastHit2D
{
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal; ///< Toward the side that the ray came from.
    float distance = 0;
};

/// A shape in the world's x-y plane, whatever its object's z. 2D and 3D colliders never meet.
class Collider2D : public PhysicsCollider
{
public:
    static void Describe(Registry& types);

    /// Its corners, moved by `offset` and then by `matrix`.
    Polygon Outline(const Matrix& matrix) const;

    /// `direction` has length 1 or 0. A ray that starts inside hits at its origin.
    std::optional<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction);

    Vector2 offset;

private:
    virtual Polygon Corners() const = 0;

    PhysicsSpace& Space() const final;
    std::size_t ShapeHash() const final;
};

class BoxCollider2D final : public Collider2D
{
public:
    static void Describe(Registry& types);

    Vector2 size{1};

private:
    Polygon Corners() const override;
};

class PolygonCollider2D final : public Collider2D
{
public:
    static void Describe(Registry& types);

    /// In either direction. The outline may be concave but should not cross itself.
    Polygon points;

private:
    Polygon Corners() const override { return points; }
};
