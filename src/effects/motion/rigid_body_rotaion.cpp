/*
 * While switched on, each physics step asks the body to move to the object's present local z angle
 * plus speed times elapsed time.
 */
#include "effects/motion/rigid_body_rotaion.h"

#include "platform/physics/rigid_bodies.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"

void RigidBodyRotaion::Describe(Registry& types)
{
    types.Class<RigidBodyRotaion, Component>("RigidBodyRotaion")
        .Field("mEnableUpdate", &RigidBodyRotaion::mEnableUpdate)
        .Field("mRotationSpeed", &RigidBodyRotaion::mRotationSpeed)
        .Method("EnableUpdate", &RigidBodyRotaion::EnableUpdate);
}

void RigidBodyRotaion::EnableUpdate(bool b, float speed)
{
    mEnableUpdate = b;
    if (b)
        mRotationSpeed = speed;
}

void RigidBodyRotaion::OnPhysicsStep()
{
    // No angle is stored here: the step adds to the transform's own. At a speed of 100, 0.02
    // seconds add 2 degrees.
    if (const Ref<Rigidbody2D> body = mEnableUpdate ? GetComponent<Rigidbody2D>() : nullptr)
        body->MoveRotation(GetTransform().LocalEulerAngles().z + Time::DeltaTime() * mRotationSpeed);
}
