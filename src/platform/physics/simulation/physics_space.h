#pragma once

#include "platform/base/event.h"
#include "platform/base/state.h"
#include "platform/physics/simulation/contact_messages.h"
#include "platform/physics/simulation/solver.h"

#include <unordered_map>

/// The enabled colliders and bodies of one kind, and their simulation. The components hold the truth: every step brings
/// the solver up to date with them, runs it, writes the result back, and only then sends messages, so that a handler
/// may do as it likes. While there is no body there is no solver and no step.
class PhysicsSpace
{
public:
    void Add(PhysicsCollider& collider);
    void Remove(PhysicsCollider& collider);
    void Add(PhysicsBody& body);
    void Remove(PhysicsBody& body);

    /// In the order they were enabled.
    const std::list<PhysicsCollider*>& Colliders() const { return colliders; }

    /// The part of a transform's placement that this space simulates.
    Pose PoseOf(const Transform& transform) const;

    Vector3 gravity{0, -9.81f, 0};

protected:
    explicit PhysicsSpace(bool flat) : flat(flat), messages(flat ? "2D" : "") {}

private:
    struct Slot
    {
        std::unique_ptr<Actor> actor;
        std::uint32_t worldVersion = 0; ///< Of the transform, when the actor last agreed with it.
        bool used = false;              ///< In this step.
    };

    /// An enabled body, and the solid colliders that move with it if it is dynamic.
    struct Assembly
    {
        PhysicsBody* body = nullptr;
        std::vector<PhysicsCollider*> solids;
    };

    void Step();
    std::vector<Contact> Simulate();
    void UpdateActors();

    /// `anchor` is the dynamic body, or else the one collider.
    void UpdateActor(Component& anchor, Role role, PhysicsBody* body, std::span<PhysicsCollider* const> parts);
    void MoveDynamicBodies();

    bool flat;
    std::list<PhysicsCollider*> colliders;
    std::list<PhysicsBody*> bodies;
    std::unique_ptr<Solver> solver;
    std::unordered_map<const Component*, Slot> slots; ///< By anchor.
    std::vector<const Component*> anchors; ///< Oldest first: actors leave in an order that every run repeats.
    ContactMessages messages;
    Subscription turn;
};

/// `State<Space3D>()`.
struct Space3D : PhysicsSpace
{
    Space3D() : PhysicsSpace(false) {}
};

/// `State<Space2D>()`.
struct Space2D : PhysicsSpace
{
    Space2D() : PhysicsSpace(true) {}
};
