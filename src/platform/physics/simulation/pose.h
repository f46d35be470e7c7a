#pragma once

#include "platform/base/maths.h"

class Transform;

/// A place and a facing in world space, without scale.
struct Pose
{
    Vector3 position;
    Quaternion rotation;
};

struct Motion
{
    Vector3 linear;  ///< Units per second.
    Vector3 angular; ///< Degrees per second, about the world's axes.
};

/// How far the y axis is turned about the world's z axis, in radians.
float AngleInPlane(const Quaternion& rotation);
Quaternion TurnInPlane(float radians);

/// Moves and turns the transform by the difference of two poses, so that what a 2D pose leaves out is kept.
void Carry(Transform& transform, const Pose& from, const Pose& to);

/// Whether a point is finite, and near enough to the origin to be simulated in single precision.
bool IsWithinReach(Vector3 point);
