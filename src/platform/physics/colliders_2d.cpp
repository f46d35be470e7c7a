/*
 * Turns each 2D shape into an outline of corners, on which ray casts and the shape hash both work.
 * A subclass supplies only its corners; `Outline` adds the offset and applies a matrix, which is
 * the object's own for a cast and the identity for the hash. The hash therefore ignores movement
 * of the object.
 */
#include "platform/physics/colliders_2d.h"

#include "platform/physics/simulation/physics_space.h"
#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"

void Collider2D::Describe(Registry& types)
{
    types.Class<Collider2D, PhysicsCollider>("Collider2D").Field("offset", &Collider2D::offset);
    types.Struct<RaycastHit2D>("RaycastHit2D")
        .Field("collider", &RaycastHit2D::collider)
        .Field("point", &RaycastHit2D::point)
        .Field("normal", &RaycastHit2D::normal)
        .Field("distance", &RaycastHit2D::distance);
}

Polygon Collider2D::Outline(const Matrix& matrix) const
{
    Polygon outline = Corners();
    for (Vector2& corner : outline)
        corner = TransformPoint(matrix, Vector3(corner + offset, 0));
    return outline;
}

std::optional<RaycastHit2D> Collider2D::Raycast(Vector2 origin, Vector2 direction)
{
    const Polygon outline = Outline(GetTransform().LocalToWorld());
    // Turns away areas that are zero, infinite or not a number. An outline without corners has
    // area 0 and ends here as well.
    if (!std::isnormal(SignedArea(outline)))
        return std::nullopt;
    if (Contains(outline, origin))
        return RaycastHit2D{this, origin, -direction};

    std::optional<RaycastHit2D> nearest;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        // Solves origin + direction * distance = corner + edge * along. From (0, 0) along (1, 0),
        // the edge from (2, -1) to (2, 1) gives `facing` 4 / 2 = 2, `distance` 4 / 2 = 2 and
        // `along` 1 / 2 = 0.5.
        const Vector2 edge = outline[(i + 1) % outline.size()] - outline[i], toEdge = outline[i] - origin;
        const double facing = Cross(direction, edge);
        // The ray is parallel to the edge, or has no direction; dividing would give no usable
        // number.
        if (facing == 0)
            continue;

        const float distance = static_cast<float>(Cross(toEdge, edge) / facing);
        const double along = Cross(toEdge, direction) / facing;
        if (distance >= 0 && along >= 0 && along <= 1 && (!nearest || distance < nearest->distance))
        {
            // This points to the left of the edge. The sign of `facing` then turns it against the
            // ray, so the outline may run either way.
            const Vector2 normal = Normalized(Vector2(-edge.y, edge.x));
            nearest = {this, origin + direction * distance, facing > 0 ? normal : -normal, distance};
        }
    }
    return nearest;
}

PhysicsSpace& Collider2D::Space() const
{
    return State<Space2D>();
}

std::size_t Collider2D::ShapeHash() const
{
    const Polygon outline = Outline(Matrix(1));
    return HashOf(std::as_bytes(std::span(outline)));
}

void BoxCollider2D::Describe(Registry& types)
{
    types.Class<BoxCollider2D, Collider2D>("BoxCollider2D").Field("size", &BoxCollider2D::size);
}

Polygon BoxCollider2D::Corners() const
{
    // Anticlockwise from the lower left for a positive size: (2, 1) gives (-1, -0.5), (1, -0.5),
    // (1, 0.5), (-1, 0.5).
    const Vector2 half = size / 2.0f;
    return {-half, {half.x, -half.y}, half, {-half.x, half.y}};
}

void PolygonCollider2D::Describe(Registry& types)
{
    types.Class<PolygonCollider2D, Collider2D>("PolygonCollider2D").Field("points", &PolygonCollider2D::points);
}
