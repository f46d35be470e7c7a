/*
 * Decides which roles can meet and whether an existing actor still fits a new plan.
 */
#include "platform/physics/simulation/solver.h"

#include <algorithm>

namespace
{
/// Equal but for the rounding that a moving actor's placements pick up.
bool AreAlike(const Matrix& a, const Matrix& b)
{
    constexpr float Tolerance = 1e-4f;
    // Each axis is compared relative to its own length, so the scale does not matter; the offset
    // below is compared in absolute units.
    for (int axis = 0; axis < 3; ++axis)
        if (glm::distance(a[axis], b[axis]) > Tolerance * glm::length(a[axis]))
            return false;
    return glm::distance(a[3], b[3]) <= Tolerance;
}
} // namespace

std::uint16_t CategoryOf(Role role)
{
    // Kinematic, the second role, gives 2.
    return 1u << static_cast<int>(role);
}

std::uint16_t PartnersOf(Role role)
{
    // The masks must agree in both directions: Kinematic lists StaticTrigger, and StaticTrigger
    // lists Kinematic. Static gets 1 | 8 = 9, so it meets neither other statics, nor kinematics,
    // nor static triggers.
    const std::uint16_t meetEverything = CategoryOf(Role::Dynamic) | CategoryOf(Role::MovingTrigger);
    if (role == Role::Static)
        return meetEverything;
    if (role == Role::Kinematic)
        return meetEverything | CategoryOf(Role::StaticTrigger);
    if (role == Role::StaticTrigger)
        return meetEverything | CategoryOf(Role::Kinematic);
    return 0xFFFF;
}

bool ActorPlan::Matches(const ActorPlan& other) const
{
    const auto samePart = [](const Part& a, const Part& b) {
        return a.collider == b.collider && a.shapeHash == b.shapeHash && AreAlike(a.placement, b.placement);
    };
    return role == other.role && body == other.body && mass == other.mass && freezeRotation == other.freezeRotation &&
           std::equal(parts.begin(), parts.end(), other.parts.begin(), other.parts.end(), samePart);
}
