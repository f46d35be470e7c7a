/*
 * Prepares each body for a physics step and holds the moves requested for it. `AimAt` only stores
 * a target; `BeginStep` consumes it, updates the velocity and hands the old and new pose to
 * `Carry`. The subclasses convert between their own fields and the shared 3D `Motion`, so the step
 * is written once for both.
 */
#include "platform/physics/rigid_bodies.h"

#include "platform/base/errors.h"
#include "platform/physics/simulation/physics_space.h"
#include "platform/reflect/registry.h"
#include "platform/scene/transform.h"

namespace
{
constexpr float TopSpeed = 1000, TopAngularSpeed = 36000;

/// What is not finite becomes 0.
Vector3 Limited(Vector3 velocity, float limit)
{
    // Each component is limited by itself, so (1000, 1000, 0) passes unchanged though it is longer
    // than 1000. One bad component clears the whole vector.
    return IsFinite(velocity) ? glm::clamp(velocity, -limit, limit) : Vector3();
}

float Slowing(float drag, float seconds)
{
    // Dividing keeps the factor above 0 however large the drag: for 0.02 seconds, a drag of 2
    // gives about 0.96 and one of 100 gives 1/3. Subtracting a share could reverse the motion.
    return drag > 0 ? 1 / (1 + drag * seconds) : 1;
}
} // namespace

void PhysicsBody::Describe(Registry& types)
{
    types.Enum<BodyType>(
        "BodyType", {{"Dynamic", BodyType::Dynamic}, {"Kinematic", BodyType::Kinematic}, {"Static", BodyType::Static}});
    types.Class<PhysicsBody, Component>("PhysicsBody")
        .Field("bodyType", &PhysicsBody::bodyType)
        .Field("mass", &PhysicsBody::mass)
        .Field("gravityScale", &PhysicsBody::gravityScale)
        .Field("drag", &PhysicsBody::drag)
        .Field("angularDrag", &PhysicsBody::angularDrag)
        .Field("freezeRotation", &PhysicsBody::freezeRotation);
}

void PhysicsBody::OnEnable()
{
    Space().Add(*this);
}

void PhysicsBody::OnDisable()
{
    Space().Remove(*this);
}

void PhysicsBody::AimAt(Vector3 position)
{
    if (!IsFinite(position))
        throw ArgumentError("A body's position must be finite.");
    // A second call before the step replaces the first. As the check comes earlier, a refused
    // value leaves the stored target as it was.
    nextPosition = position;
}

void PhysicsBody::AimAt(const Quaternion& rotation)
{
    if (!IsFinite(rotation))
        throw ArgumentError("A body's rotation must be finite.");
    nextRotation = Normalized(rotation);
}

void PhysicsBody::BeginStep(float seconds)
{
    Motion motion = GetMotion();
    if (bodyType == BodyType::Dynamic)
    {
        // Gravity acts as an acceleration, so mass plays no part. From rest, a pull of -10 over
        // 0.02 seconds without drag gives -0.2.
        motion.linear = (motion.linear + Space().gravity * gravityScale * seconds) * Slowing(drag, seconds);
        motion.angular *= freezeRotation ? 0 : Slowing(angularDrag, seconds);
    }
    // Must follow gravity and drag, whose products may overflow or stop being numbers. Bodies of
    // every type are limited.
    motion = {Limited(motion.linear, TopSpeed), Limited(motion.angular, TopAngularSpeed)};
    SetMotion(motion);

    const Pose from = Space().PoseOf(GetTransform());
    Pose to = from;
    // Only kinematic bodies are carried by their velocity here; a dynamic one keeps its pose at
    // this point unless it was given a target.
    if (bodyType == BodyType::Kinematic)
    {
        to.position += motion.linear * seconds;
        // The angular velocity is an axis times a speed, and without a speed there is no axis to
        // divide out. At 90 degrees per second, 0.02 seconds turn it by 1.8. Multiplying from the
        // left turns it about world axes.
        if (const float speed = glm::length(motion.angular); speed > 0)
            to.rotation = AngleAxis(speed * seconds, motion.angular / speed) * to.rotation;
    }
    // A target overrides the pose reached by velocity, for any body type. The exchange empties it,
    // so it holds for one step only.
    to.position = std::exchange(nextPosition, std::nullopt).value_or(to.position);
    to.rotation = std::exchange(nextRotation, std::nullopt).value_or(to.rotation);
    Carry(GetTransform(), from, to);
}

void Rigidbody::Describe(Registry& types)
{
    types.Class<Rigidbody, PhysicsBody>("Rigidbody")
        .Field("velocity", &Rigidbody::velocity)
        .Field("angularVelocity", &Rigidbody::angularVelocity)
        .Method("MovePosition", &Rigidbody::MovePosition)
        .Method("MoveRotation", &Rigidbody::MoveRotation);
}

PhysicsSpace& Rigidbody::Space() const
{
    return State<Space3D>();
}

void Rigidbody::SetMotion(const Motion& motion)
{
    velocity = motion.linear;
    angularVelocity = motion.angular;
}

void Rigidbody2D::Describe(Registry& types)
{
    types.Class<Rigidbody2D, PhysicsBody>("Rigidbody2D")
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("angularVelocity", &Rigidbody2D::angularVelocity)
        .Method("MovePosition", &Rigidbody2D::MovePosition)
        .Method("MoveRotation", &Rigidbody2D::MoveRotation);
}

void Rigidbody2D::MoveRotation(float degrees)
{
    // The angle is the one to end at, not an amount to turn by.
    AimAt(TurnInPlane(glm::radians(degrees)));
}

PhysicsSpace& Rigidbody2D::Space() const
{
    return State<Space2D>();
}

void Rigidbody2D::SetMotion(const Motion& motion)
{
    // Drops z, so a pull of gravity in depth never builds up from step to step.
    velocity = motion.linear;
    angularVelocity = motion.angular.z;
}
