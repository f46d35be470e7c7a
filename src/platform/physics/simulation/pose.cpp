/*
 * Converts between rotations and angles in the plane, and applies the difference of two poses to a
 * transform.
 */
#include "platform/physics/simulation/pose.h"

#include "platform/scene/transform.h"

#include <cmath>

float AngleInPlane(const Quaternion& rotation)
{
    const Vector3 up = rotation * Vector3(0, 1, 0);
    // Turning the y axis by an angle a gives (-sin a, cos a), from which this recovers a between
    // -pi and pi.
    return std::atan2(-up.x, up.y);
}

Quaternion TurnInPlane(float radians)
{
    return {std::cos(radians / 2), 0, 0, std::sin(radians / 2)};
}

void Carry(Transform& transform, const Pose& from, const Pose& to)
{
    if (to.position != from.position)
        transform.SetPosition(transform.Position() - from.position + to.position);
    if (to.rotation != from.rotation)
        transform.SetRotation(to.rotation * Inverse(from.rotation) * transform.Rotation());
}

bool IsWithinReach(Vector3 point)
{
    constexpr float Reach = 1e5f;
    // NaN fails these comparisons and so counts as out of reach.
    return std::abs(point.x) < Reach && std::abs(point.y) < Reach && std::abs(point.z) < Reach;
}
