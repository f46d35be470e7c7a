/*
 * Registers all physics types in one call. Each base class is described ahead of the classes
 * derived from it, so a new type belongs below its base.
 */
#include "platform/physics/physics_types.h"

#include "platform/physics/collision.h"
#include "platform/physics/physics.h"

void DescribePhysicsTypes(Registry& types)
{
    PhysicsCollider::Describe(types);
    Collider::Describe(types);
    BoxCollider::Describe(types);
    MeshCollider::Describe(types);
    Collider2D::Describe(types);
    BoxCollider2D::Describe(types);
    PolygonCollider2D::Describe(types);
    PhysicsBody::Describe(types);
    Rigidbody::Describe(types);
    Rigidbody2D::Describe(types);
    Collision::Describe(types);
    Physics::Describe(types);
    Physics2D::Describe(types);
}
