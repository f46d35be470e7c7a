#pragma once

#include "platform/physics/simulation/pose.h"
#include "platform/scene/component.h"

#include <list>
#include <optional>

class PhysicsSpace;

enum class BodyType
{
    Dynamic,   ///< Falls, and is pushed by what it hits.
    Kinematic, ///< Moves only as it is told, and pushes dynamic bodies aside.
    Static,    ///< Its colliders behave as if they had no body.
};

/// What 3D and 2D rigid bodies share: each physics step moves the object while the body is enabled. Setting the
/// transform puts the body there. Angular velocities are degrees per second.
class PhysicsBody : public Component
{
public:
    static void Describe(Registry& types);

    BodyType bodyType = BodyType::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    float drag = 0, angularDrag = 0.05f; ///< The share of its speed that it loses in a second, roughly.
    bool freezeRotation = false;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Where the next step puts it. They throw `ArgumentError` for a value that is not finite.
    void AimAt(Vector3 position);
    void AimAt(const Quaternion& rotation);

private:
    friend class PhysicsSpace;

    virtual PhysicsSpace& Space() const = 0;
    virtual Motion GetMotion() const = 0;
    virtual void SetMotion(const Motion& motion) = 0;

    /// Makes the moves it was told to, and lets gravity and drag act on its motion.
    void BeginStep(float seconds);

    std::optional<Vector3> nextPosition;
    std::optional<Quaternion> nextRotation;
    std::list<PhysicsBody*>::iterator listed;
};

class Rigidbody final : public PhysicsBody
{
public:
    static void Describe(Registry& types);

    /// In world space, during the next physics step.
    void MovePosition(Vector3 position) { AimAt(position); }
    void MoveRotation(Quaternion rotation) { AimAt(rotation); }

    Vector3 velocity, angularVelocity;

private:
    PhysicsSpace& Space() const override;
    Motion GetMotion() const override { return {velocity, angularVelocity}; }
    void SetMotion(const Motion& motion) override;
};

/// Moves its object in x and y and turns it about the world's z axis; depth and tilt stay as they are.
class Rigidbody2D final : public PhysicsBody
{
public:
    static void Describe(Registry& types);

    /// In world space, during the next physics step.
    void MovePosition(Vector2 position) { AimAt(Vector3(position, 0)); }
    void MoveRotation(float degrees);

    Vector2 velocity;
    float angularVelocity = 0;

private:
    PhysicsSpace& Space() const override;
    Motion GetMotion() const override { return {Vector3(velocity, 0), {0, 0, angularVelocity}}; }
    void SetMotion(const Motion& motion) override;
};
