/*
 * Carries out the box, number, angle and rotation functions on top of GLM. Degenerate vectors and
 * quaternions are caught in the normalizing helpers, which return zero or the identity, and the
 * rotation functions build on these so that a missing direction does not spread as NaN. Angles
 * come in and go out in degrees and become radians only around the trigonometric calls.
 */
#include "platform/base/maths.h"

#include "platform/base/errors.h"

#include <fmt/core.h>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
template <class Vector>
Vector Direction(Vector value)
{
    const float length = glm::length(value);
    // A NaN length fails this comparison too, and so gives zero.
    return length > 1e-12f ? value / length : Vector();
}
} // namespace

bool Bounds::Contains(Vector3 point) const
{
    // The point becomes a box of size zero, so points on any face count as inside.
    return Intersects({point, {}});
}

bool Bounds::Intersects(const Bounds& other) const
{
    return glm::all(glm::lessThanEqual(Min(), other.Max())) && glm::all(glm::lessThanEqual(other.Min(), Max()));
}

void Bounds::Encapsulate(Vector3 point)
{
    // A box of size zero still counts as the point at its center, so begin with a box at the first
    // point.
    Encapsulate({point, {}});
}

void Bounds::Encapsulate(const Bounds& other)
{
    *this = Between(glm::min(Min(), other.Min()), glm::max(Max(), other.Max()));
}

Bounds Bounds::Transformed(const Matrix& matrix) const
{
    // Each box axis adds its absolute reach along x, y and z: a cube of size 2 turned 45 degrees
    // about y becomes about 2.83 wide in x and z.
    Bounds result{TransformPoint(matrix, center), {}};
    for (int axis = 0; axis < 3; ++axis)
        result.size += glm::abs(Vector3(matrix[axis]) * size[axis]);
    return result;
}

int ToInt(double value)
{
    // Written as a negation so that NaN fails. The limits lie one beyond `int` because truncation
    // follows: 2147483647.5 still fits.
    if (!(value > INT_MIN - 1.0 && value < INT_MAX + 1.0))
        throw RangeError(fmt::format("{} does not fit an integer", value));
    return static_cast<int>(value);
}

int SaturateToInt(double value)
{
    // NaN is tested first, since clamping would let it through to the cast.
    return std::isnan(value) ? 0 : static_cast<int>(std::clamp<double>(value, INT_MIN, INT_MAX));
}

std::size_t CheckedIndex(long long index, std::size_t size)
{
    if (index < 0 || static_cast<std::size_t>(index) >= size)
        throw RangeError(fmt::format("index {} lies outside the {} items", index, size));
    return static_cast<std::size_t>(index);
}

bool IsFinite(Vector2 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y);
}

bool IsFinite(Vector3 value)
{
    return IsFinite(Vector2(value)) && std::isfinite(value.z);
}

bool IsFinite(const Quaternion& value)
{
    return IsFinite(Vector3(value.x, value.y, value.z)) && std::isfinite(value.w);
}

float Repeat(float value, float length)
{
    const float wrapped = value - std::floor(value / length) * length;
    // -30 over 360 gives 330, but a tiny negative value rounds to 360 itself, which becomes 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to)
{
    const float turn = Repeat(to - from, 360);
    return turn > 180 ? turn - 360 : turn;
}

Vector2 Normalized(Vector2 value)
{
    return Direction(value);
}

Vector3 Normalized(Vector3 value)
{
    return Direction(value);
}

Quaternion Normalized(const Quaternion& value)
{
    const float length = glm::length(value);
    return length > 1e-12f && std::isfinite(length) ? value / length : Quaternion();
}

float AngleBetween(Vector3 a, Vector3 b)
{
    a = Normalized(a);
    b = Normalized(b);
    // Adding 0 turns a dot product of -0 into +0, for which `atan2` gives 0 rather than 180
    // degrees.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b) + 0.0f));
}

float AngleBetween(const Quaternion& a, const Quaternion& b)
{
    const Quaternion turn = Inverse(a) * Normalized(b);
    // A quaternion and its negative are the same rotation; the absolute `w` picks the turn of at
    // most 180 degrees.
    return glm::degrees(2 * std::atan2(glm::length(Vector3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Quaternion FromEuler(Vector3 angles)
{
    return AngleAxis(angles.y, {0, 1, 0}) * AngleAxis(angles.x, {1, 0, 0}) * AngleAxis(angles.z, {0, 0, 1});
}

Vector3 ToEuler(const Quaternion& rotation)
{
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    const double cosX = std::hypot(m[2][0], m[2][2]);

    // Looking straight up or down, y and z turn about the same axis: all of that turn is given to y.
    const bool locked = cosX < 1e-5;
    const glm::dvec3 radians(std::atan2(-m[2][1], cosX),
                             locked ? std::atan2(-m[0][2], m[0][0]) : std::atan2(m[2][0], m[2][2]),
                             locked ? 0 : std::atan2(m[0][1], m[1][1]));

    Vector3 angles(glm::degrees(radians));
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = std::abs(angles[axis]) < 1e-4f ? 0 : Repeat(angles[axis], 360); // Noise must not become 360.
    return angles;
}

Quaternion AngleAxis(float angle, Vector3 axis)
{
    return Normalized(axis) == Vector3() ? Quaternion() : glm::angleAxis(glm::radians(angle), Normalized(axis));
}

Quaternion LookRotation(Vector3 forward, Vector3 up)
{
    forward = Normalized(forward);
    if (forward == Vector3())
        return {};

    Vector3 right = Normalized(glm::cross(up, forward));
    // With `up` missing or parallel to `forward`, another helper axis steps in; looking straight
    // up, it keeps +x as right.
    if (right == Vector3())
        right =
            Normalized(glm::cross(std::abs(forward.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(0, 0, -forward.y), forward));
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t)
{
    return Normalized(glm::slerp(Normalized(from), Normalized(to), t));
}

Quaternion Inverse(const Quaternion& rotation)
{
    // The conjugate is the inverse only at unit length.
    return glm::conjugate(Normalized(rotation));
}

Matrix Placement(Vector3 position, const Quaternion& rotation, Vector3 scale)
{
    // Scaling the columns applies scale before rotation. `rotation` is not normalized here.
    Matrix matrix = glm::mat4_cast(rotation);
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= scale[axis];
    matrix[3] = Vector4(position, 1);
    return matrix;
}
