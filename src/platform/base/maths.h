#pragma once

#include <glm/common.hpp>
#include <glm/ext/quaternion_float.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Space is left-handed with y up. Angles are degrees.

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Matrix = glm::mat4;

/// The identity by default. Its C++ constructor takes `w` first.
using Quaternion = glm::quat;

struct Color
{
    float r = 0, g = 0, b = 0, a = 1;

    static const Color White, Black, Clear;

    friend Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
    friend Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
    friend Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
    friend Color operator*(Color p, float k) { return p * Color{k, k, k, k}; }
    bool operator==(const Color&) const = default;
};

inline constexpr Color Color::White{1, 1, 1, 1};
inline constexpr Color Color::Black{0, 0, 0, 1};
inline constexpr Color Color::Clear{0, 0, 0, 0};

/// `x` and `y` are the corner with the smallest coordinates.
struct Rect
{
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 Min() const { return {x, y}; }
    Vector2 Max() const { return {x + width, y + height}; }
    Vector2 Size() const { return {width, height}; }
    Vector2 Center() const { return Min() + Size() / 2.0f; }
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    bool operator==(const Rect&) const = default;
};

/// A box along the axes.
struct Bounds
{
    Vector3 center, size;

    static Bounds Between(Vector3 min, Vector3 max) { return {(min + max) / 2.0f, max - min}; }

    Vector3 Extents() const { return size / 2.0f; }
    Vector3 Min() const { return center - Extents(); }
    Vector3 Max() const { return center + Extents(); }
    bool Contains(Vector3 point) const;
    bool Intersects(const Bounds& other) const;
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);

    /// The smallest box along the axes that holds this one after `matrix`.
    Bounds Transformed(const Matrix& matrix) const;
};

struct Ray
{
    Vector3 origin;
    Vector3 direction{0, 0, 1}; ///< Of length 1.

    Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

/// Truncates toward zero. Throws `RangeError` for a value that is not a number or does not fit.
int ToInt(double value);

/// Truncates toward zero and stops at the ends of `int`; what is not a number gives 0.
int SaturateToInt(double value);

/// `index` as a position in a list of `size` items. Throws `RangeError` when it lies outside.
std::size_t CheckedIndex(long long index, std::size_t size);

/// Sums that wrap around instead of overflowing, for depths and counters that scripts can drive anywhere.
inline int WrappingAdd(int a, int b)
{
    return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
}

bool IsFinite(Vector2 value);
bool IsFinite(Vector3 value);
bool IsFinite(const Quaternion& value);

/// What is not a number gives 0.
inline float Clamp01(float value)
{
    return value > 0 ? (value < 1 ? value : 1) : 0;
}

/// `t` is not clamped.
template <class T>
T Lerp(const T& from, const T& to, float t)
{
    return from + (to - from) * t;
}

/// `value` wrapped into [0, length).
float Repeat(float value, float length);

/// The shortest turn from one angle to another, in (-180, 180].
float DeltaAngle(float from, float to);

/// Zero for a vector too short to have a direction.
Vector2 Normalized(Vector2 value);
Vector3 Normalized(Vector3 value);

/// The identity for a quaternion of length zero.
Quaternion Normalized(const Quaternion& value);

/// From 0 to 180; 0 when a vector has no direction.
float AngleBetween(Vector3 a, Vector3 b);
float AngleBetween(const Quaternion& a, const Quaternion& b);

/// The angles are applied about z, then x, then y.
Quaternion FromEuler(Vector3 angles);

/// Each angle lies in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);

Quaternion AngleAxis(float angle, Vector3 axis);

/// The rotation that turns +z toward `forward` and +y as near to `up` as it can.
Quaternion LookRotation(Vector3 forward, Vector3 up = {0, 1, 0});

/// Along the shorter way; `t` is not clamped.
Quaternion Slerp(const Quaternion& from, const Quaternion& to, float t);

Quaternion Inverse(const Quaternion& rotation);

/// Scales, then rotates, then moves.
Matrix Placement(Vector3 position, const Quaternion& rotation, Vector3 scale);

inline Vector3 TransformPoint(const Matrix& matrix, Vector3 point)
{
    return Vector3(matrix * Vector4(point, 1));
}
