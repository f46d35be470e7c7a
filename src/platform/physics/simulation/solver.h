#pragma once

#include "platform/physics/physics_collider.h"
#include "platform/physics/rigid_bodies.h"

#include <memory>

// What a `PhysicsSpace` asks of the library that simulates it.

enum class Role
{
    Dynamic,
    Kinematic,
    Static,
    MovingTrigger,
    StaticTrigger,
};

inline bool IsTrigger(Role role)
{
    return role == Role::MovingTrigger || role == Role::StaticTrigger;
}

/// The role as one bit, and the bits of the roles whose contacts with it matter.
std::uint16_t CategoryOf(Role role);
std::uint16_t PartnersOf(Role role);

/// One rigid thing: a dynamic body with its solid colliders, or any other collider by itself.
struct ActorPlan
{
    struct Part
    {
        Ref<PhysicsCollider> collider;
        Matrix placement; ///< From the collider's space to that of the actor's pose.
        std::size_t shapeHash = 0;
    };

    /// Whether an actor that was built for this plan will do for the other.
    bool Matches(const ActorPlan& other) const;

    Role role = Role::Static;
    Ref<PhysicsBody> body;
    float mass = 0;
    bool freezeRotation = false;
    std::vector<Part> parts;
};

/// A plan's counterpart inside a solver, which it must not outlive.
class Actor
{
public:
    explicit Actor(ActorPlan plan) : plan(std::move(plan)) {}
    Actor(const Actor&) = delete;
    virtual ~Actor() = default;

    /// A kinematic actor travels there during the next step; any other is put there.
    virtual void MoveTo(const Pose& pose) = 0;

    // For dynamic actors.
    virtual Pose GetPose() const = 0;
    virtual Motion GetMotion() const = 0;
    virtual void SetMotion(const Motion& motion) = 0;

    const ActorPlan plan;
};

/// Two parts that touch or overlap. A solver may report the same two more than once.
struct Touching
{
    struct Side
    {
        const Actor* actor;
        std::size_t part;
    };

    Side first, second;
    Vector3 point;
    Vector3 normal; ///< From the second toward the first.
};

/// A world without gravity or drag, in which nothing sleeps.
class Solver
{
public:
    static constexpr float Friction = 0.4f; ///< Between any two solids.

    virtual ~Solver() = default;

    /// A part without extent, or with a corner out of reach, gets no shape.
    virtual std::unique_ptr<Actor> Build(ActorPlan plan, const Pose& pose) = 0;

    virtual std::vector<Touching> Step(float seconds) = 0;
};

std::unique_ptr<Solver> MakeSolver3D();
std::unique_ptr<Solver> MakeSolver2D();
