#pragma once

#include "platform/physics/physics_collider.h"
#include "platform/physics/rigid_bodies.h"

/// What a collision message tells one side about the other, in world space. In 2D every z is 0. An exit repeats what
/// the last step of the contact said.
class Collision final : public Object
{
public:
    static void Describe(Registry& types);

    Ref<PhysicsCollider> collider;
    Ref<PhysicsBody> body; ///< Null when the other collider has none.
    Vector3 point;
    Vector3 normal;           ///< Away from the other collider.
    Vector3 relativeVelocity; ///< Of the other side as seen from this one, before the step's push.
};
