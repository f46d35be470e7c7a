#pragma once

#include "platform/scene/component.h"

/// Turns the object's 2D rigid body, if it has one, at a steady speed.
class RigidBodyRotaion final : public Component
{
public:
    static void Describe(Registry& types);

    /// Switching it off keeps the speed.
    void EnableUpdate(bool b, float speed);

    bool mEnableUpdate = false;
    float mRotationSpeed = 100; ///< Degrees a second.

private:
    void OnPhysicsStep() override;
};
