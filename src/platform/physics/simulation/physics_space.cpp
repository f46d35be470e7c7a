/*
 * Keeps a solver in step with the enabled colliders and bodies. Adding a body when there is no
 * solver creates one and subscribes Step, which runs until it finds the body list empty and then
 * tears everything down. In between, Simulate lets the bodies begin the step, reconciles the
 * actors in `slots` with the components, advances the solver, collects contacts and writes poses
 * and motions back. Messages go out after that, when no loop over the lists or slots is running.
 */
#include "platform/physics/simulation/physics_space.h"

#include "platform/scene/clock.h"
#include "platform/scene/engine.h"
#include "platform/scene/transform.h"

#include <algorithm>

namespace
{
Role RoleOf(const PhysicsCollider& collider, const PhysicsBody* body)
{
    // A body of any other type counts as no body at all, so its solid colliders become Static.
    const bool moves = body && (body->bodyType == BodyType::Dynamic || body->bodyType == BodyType::Kinematic);
    if (collider.isTrigger)
        return moves ? Role::MovingTrigger : Role::StaticTrigger;
    if (!moves)
        return Role::Static;
    return body->bodyType == BodyType::Dynamic ? Role::Dynamic : Role::Kinematic;
}

float UsableMass(float mass)
{
    constexpr float Lightest = 1e-4f, Heaviest = 1e6f;
    // The comparison is false for NaN, which therefore becomes the lightest mass, as do zero and
    // negative values. A mass of 1e9 becomes 1e6.
    return mass > Lightest ? std::min(mass, Heaviest) : Lightest;
}

int DepthOf(const Transform& transform)
{
    const Ref<Transform> parent = transform.Parent();
    return parent ? DepthOf(*parent) + 1 : 0;
}
} // namespace

void PhysicsSpace::Add(PhysicsCollider& collider)
{
    // The collider keeps its own list position, so Remove erases it without a search. Remove may
    // therefore only follow an Add.
    collider.listed = colliders.insert(colliders.end(), &collider);
}

void PhysicsSpace::Remove(PhysicsCollider& collider)
{
    colliders.erase(collider.listed);
}

void PhysicsSpace::Add(PhysicsBody& body)
{
    body.listed = bodies.insert(bodies.end(), &body);
    // The solver and the subscription come and go together. If the last body leaves and another
    // arrives before the next step, both are still there and are kept.
    if (!solver)
    {
        solver = flat ? MakeSolver2D() : MakeSolver3D();
        turn = Engine::Current().On(Stage::Physics).Subscribe([this] { Step(); });
    }
}

void PhysicsSpace::Remove(PhysicsBody& body)
{
    bodies.erase(body.listed);
}

Pose PhysicsSpace::PoseOf(const Transform& transform) const
{
    // A flat pose drops z and any tilt out of the plane. Carry later applies only differences of
    // such poses, which leaves both alone.
    if (flat)
        return {Vector3(Vector2(transform.Position()), 0), TurnInPlane(AngleInPlane(transform.Rotation()))};
    return {transform.Position(), transform.Rotation()};
}

void PhysicsSpace::Step()
{
    if (!bodies.empty())
        return messages.Send(Simulate());

    turn = {};
    // The actors in the slots must go before the solver they live in.
    anchors.clear();
    slots.clear();
    solver.reset();
    // An empty list makes an exit of each contact still remembered.
    messages.Send({});
}

std::vector<Contact> PhysicsSpace::Simulate()
{
    for (PhysicsBody* body : bodies)
        Guarded([&] { body->BeginStep(Time::FixedDeltaTime); });
    UpdateActors();

    const auto sideOf = [](const Touching::Side& side) {
        const ActorPlan& plan = side.actor->plan;
        // This is read before MoveDynamicBodies stores the solver's result, so a dynamic body
        // reports the velocity it brought into the step, not what the collision left of it.
        return Contact::Side{plan.parts[side.part].collider, plan.body,
                             plan.body ? plan.body->GetMotion().linear : Vector3()};
    };
    std::vector<Contact> contacts;
    for (const auto& [first, second, point, normal] : solver->Step(Time::FixedDeltaTime))
    {
        const ActorPlan &a = first.actor->plan, &b = second.actor->plan;
        // Drops contacts within one body, such as a trigger child overlapping the solids of its
        // own body. Two colliders without a body both hold null there, and their contacts are
        // kept.
        if (!a.body || a.body != b.body)
            contacts.push_back({sideOf(first), sideOf(second), IsTrigger(a.role) || IsTrigger(b.role), point, normal});
    }

    MoveDynamicBodies();
    return contacts;
}

void PhysicsSpace::UpdateActors()
{
    std::unordered_map<const Transform*, Assembly> assemblies;
    for (PhysicsBody* body : bodies)
        assemblies.try_emplace(&body->GetTransform(), Assembly{body});

    for (PhysicsCollider* collider : colliders)
    {
        Assembly* assembly = nullptr;
        // The climb starts at the collider's own object, so the nearest body at or above it wins.
        for (Ref<Transform> node = collider->GetTransform(); node && !assembly; node = node->Parent())
            if (const auto found = assemblies.find(node.Get()); found != assemblies.end())
                assembly = &found->second;

        PhysicsBody* body = assembly ? assembly->body : nullptr;
        // Solids of a dynamic body are gathered and built as one actor below. Other colliders
        // become actors of their own. The Dynamic role implies a body, so `assembly` is not null
        // here.
        if (const Role role = RoleOf(*collider, body); role == Role::Dynamic)
            assembly->solids.push_back(collider);
        else
            UpdateActor(*collider, role, body, {&collider, 1});
    }

    // Of several bodies on one object, the first counts.
    for (PhysicsBody* body : bodies)
        if (const Assembly& assembly = assemblies.at(&body->GetTransform());
            assembly.body == body && body->bodyType == BodyType::Dynamic)
            UpdateActor(*body, Role::Dynamic, body, assembly.solids);

    // Clears the mark for the next step and drops the slots that did not get one in this step,
    // together with their actors. The anchors serve only as keys here and are not dereferenced,
    // since the component may be gone.
    std::erase_if(anchors, [&](const Component* anchor) {
        return !std::exchange(slots.at(anchor).used, false) && slots.erase(anchor);
    });
}

void PhysicsSpace::UpdateActor(Component& anchor, Role role, PhysicsBody* body, std::span<PhysicsCollider* const> parts)
{
    const Transform& transform = anchor.GetTransform();
    // Leaving before the slot is marked lets the sweep in UpdateActors remove an actor whose
    // anchor has strayed too far.
    if (!IsWithinReach(transform.Position()))
        return;

    Slot& slot = slots[&anchor];
    slot.used = true;
    if (!slot.actor)
        anchors.push_back(&anchor);

    const bool moved = std::exchange(slot.worldVersion, transform.WorldVersion()) != transform.WorldVersion();
    if (slot.actor && !moved && role != Role::Dynamic)
    {
        // Most colliders end here, every step.
        const ActorPlan& built = slot.actor->plan;
        // An actor that is not dynamic has exactly one part, so comparing the first is enough.
        if (built.role == role && built.body == body && built.parts[0].shapeHash == parts[0]->ShapeHash())
            return;
    }

    const Pose pose = PoseOf(transform);
    // Takes world space to the pose's space: the shift applies first, then the inverse turn. Scale
    // is not removed and so ends up in the placements. For a pose at (5, 0, 0) turned 90 degrees
    // about z, the world point (5, 2, 0) becomes (0, 2, 0) and then (2, 0, 0).
    const Matrix toActor =
        Placement({}, Inverse(pose.rotation), Vector3(1)) * Placement(-pose.position, {}, Vector3(1));
    ActorPlan plan{role, body};
    for (PhysicsCollider* part : parts)
        plan.parts.push_back({part, toActor * part->GetTransform().LocalToWorld(), part->ShapeHash()});
    if (role == Role::Dynamic)
    {
        plan.mass = UsableMass(body->mass);
        plan.freezeRotation = body->freezeRotation;
    }

    // The comparison is with the plan the actor was built from, so small changes add up over the
    // steps until they exceed the tolerance and cause a rebuild.
    if (!slot.actor || !slot.actor->plan.Matches(plan))
        slot.actor = solver->Build(std::move(plan), pose);
    else if (moved)
        slot.actor->MoveTo(pose);
    // Handed over in each step, because the component's motion may have been changed and a rebuilt
    // actor starts with none.
    if (role == Role::Dynamic)
        slot.actor->SetMotion(body->GetMotion());
}

void PhysicsSpace::MoveDynamicBodies()
{
    // Parents first, or they would drag the bodies below them away again.
    std::vector<std::pair<int, Slot*>> byDepth;
    // Only dynamic bodies within reach anchor a slot, so the others are passed over.
    for (PhysicsBody* body : bodies)
        if (const auto found = slots.find(body); found != slots.end())
            byDepth.emplace_back(DepthOf(body->GetTransform()), &found->second);
    std::stable_sort(byDepth.begin(), byDepth.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    for (const auto& [depth, slot] : byDepth)
    {
        const Actor& actor = *slot->actor;
        Transform& transform = actor.plan.body->GetTransform();
        actor.plan.body->SetMotion(actor.GetMotion());
        // The present pose is read here, after any parent has moved and dragged this transform
        // along, so the difference covers that drag too.
        Guarded([&] { Carry(transform, PoseOf(transform), actor.GetPose()); });
        // Taken after the write, so that the next step does not mistake the solver's own result
        // for a move from outside.
        slot->worldVersion = transform.WorldVersion();
    }
}
