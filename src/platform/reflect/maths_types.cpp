/*
 * Describes the vector, quaternion, colour, rectangle, bounds and ray types to a `Registry`, under
 * the names and operators that scripts use. `DescribeMathsTypes` is the one entry point and runs
 * the helpers in turn, each chaining calls on the builder that `types.Struct` returns. The order
 * of the `Field` calls is part of the data format, because `JsonReader` fills a struct given as a
 * list in the order described. Nothing is kept here between calls: what is described goes into the
 * registry.
 */
#include "platform/reflect/maths_types.h"

#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <array>

namespace
{
/// Scripts compute with rounded values, so their `==` forgives this much.
constexpr float Tolerance = 1e-5f;

// Gives the common text form of these types: 1 and 2.5 become "(1, 2.5)". The span is read only
// during the call, so a caller may pass a temporary array.
std::string Listed(std::span<const float> numbers)
{
    std::vector<std::string> texts;
    for (const float number : numbers)
        texts.push_back(fmt::format("{}", number));
    return "(" + Join(texts, ", ") + ")";
}

// Describes what the vector types share and returns the builder, so that the caller can add the
// further components and its constructor. Those components come after x and y, which lets a JSON
// list [1, 2, 3] fill x, y and z in turn.
template <class V>
TypeBuilder<V> DescribeVector(Registry& types, std::string_view name)
{
    // `Lerp` clamps its factor, so 1.5 gives b and not a point beyond it. In `==` the exact test
    // comes first for infinite components: their difference is NaN, which is never below
    // `Tolerance`, so an infinite vector would otherwise differ from itself.
    return types.Struct<V>(name)
        .Field("x", &V::x)
        .Field("y", &V::y)
        .Property("magnitude", [](const V& v) { return glm::length(v); })
        .Property("sqrMagnitude", [](const V& v) { return glm::dot(v, v); })
        .Method("ToString",
                [](const V& v) {
                    // `V::length()` is the number of components, not the magnitude. The span
                    // starts at x and runs over the others, which relies on their lying next to
                    // each other in memory.
                    return Listed({&v.x, V::length()});
                })
        .StaticProperty("zero", [] { return V(0); })
        .StaticProperty("one", [] { return V(1); })
        .Static("Distance", [](V a, V b) { return glm::distance(a, b); })
        .Static("Dot", [](V a, V b) { return glm::dot(a, b); })
        .Static("Lerp", [](V a, V b, float t) { return Lerp(a, b, Clamp01(t)); })
        .Static("+", [](V a, V b) { return a + b; })
        .Static("-", [](V a, V b) { return a - b; })
        .Static("*", [](V a, float k) { return a * k; })
        .Static("*", [](float k, V a) { return a * k; })
        .Static("*", [](V a, V b) { return a * b; })
        .Static("/", [](V a, float k) { return a / k; })
        .Static("negate", [](V a) { return -a; })
        .Static("==", [](V a, V b) { return a == b || glm::distance(a, b) < Tolerance; });
}

void DescribeVectors(Registry& types)
{
    DescribeVector<Vector2>(types, "Vector2")
        .Constructor<float, float>()
        .Defaults(0, 0)
        .Property("normalized", [](const Vector2& v) { return Normalized(v); });

    DescribeVector<Vector3>(types, "Vector3")
        .Field("z", &Vector3::z)
        .Constructor<float, float, float>()
        .Defaults(0, 0, 0)
        .Property("normalized", [](const Vector3& v) { return Normalized(v); })
        .Constant("right", Vector3(1, 0, 0))
        .Constant("up", Vector3(0, 1, 0))
        .Constant("forward", Vector3(0, 0, 1))
        .Static("Cross", [](Vector3 a, Vector3 b) { return glm::cross(a, b); })
        .Static("Angle", Overload<Vector3, Vector3>(&AngleBetween));

    DescribeVector<Vector4>(types, "Vector4")
        .Field("z", &Vector4::z)
        .Field("w", &Vector4::w)
        .Constructor<float, float, float, float>()
        .Defaults(0, 0, 0, 0);
}

void DescribeQuaternion(Registry& types)
{
    // Scripts give x, y, z, w, while the C++ constructor takes w first, so the lambda reorders
    // them. With the defaults 0, 0, 0, 1 it calls `Quaternion(1, 0, 0, 0)`, which is no rotation.
    types.Struct<Quaternion>("Quaternion")
        .Field("x", &Quaternion::x)
        .Field("y", &Quaternion::y)
        .Field("z", &Quaternion::z)
        .Field("w", &Quaternion::w)
        .Constructor([](float x, float y, float z, float w) { return Quaternion(w, x, y, z); })
        .Defaults(0, 0, 0, 1)
        .Property("eulerAngles", &ToEuler)
        .Method("ToString",
                [](const Quaternion& q) {
                    // The components are named one by one, so the text reads x, y, z, w however
                    // the quaternion is laid out in memory.
                    return Listed(std::array{q.x, q.y, q.z, q.w});
                })
        .StaticProperty("identity", [] { return Quaternion(); })
        .Static("Euler", &FromEuler)
        .Static("Euler",
                [](float x, float y, float z) {
                    return FromEuler({x, y, z});
                })
        .Static("AngleAxis", &AngleAxis)
        .Static("LookRotation", &LookRotation)
        .Defaults(Vector3(0, 1, 0))
        .Static("Inverse", &Inverse)
        .Static("Slerp", &Slerp)
        .Static("Angle", Overload<const Quaternion&, const Quaternion&>(&AngleBetween))
        .Static("*", [](Quaternion a, Quaternion b) { return a * b; })
        .Static("*", [](Quaternion a, Vector3 v) { return a * v; })
        .Static("==", [](Quaternion a, Quaternion b) {
            // A quaternion and its negative are the same rotation, so either match counts. For (0,
            // 0, 0, 1) and (0, 0, 0, -1) the difference has length 2, but the sum has length 0,
            // and they are equal.
            return glm::length(a - b) < Tolerance || glm::length(a + b) < Tolerance;
        });
}

void DescribeColor(Registry& types)
{
    types.Struct<Color>("Color")
        .Field("r", &Color::r)
        .Field("g", &Color::g)
        .Field("b", &Color::b)
        .Field("a", &Color::a)
        .Constructor<float, float, float, float>()
        .Defaults(0, 0, 0, 1)
        .Method("ToString",
                [](const Color& c) {
                    return Listed(std::array{c.r, c.g, c.b, c.a});
                })
        .StaticProperty("white", [] { return Color::White; })
        .StaticProperty("black", [] { return Color::Black; })
        .StaticProperty("clear", [] { return Color::Clear; })
        .Static("Lerp", [](Color a, Color b, float t) { return Lerp(a, b, Clamp01(t)); })
        .Static("+", [](Color a, Color b) { return a + b; })
        .Static("-", [](Color a, Color b) { return a - b; })
        .Static("*", [](Color a, Color b) { return a * b; })
        .Static("*", [](Color a, float k) { return a * k; })
        .Static("*", [](float k, Color a) { return a * k; })
        .Static("/", [](Color a, float k) { return a * (1 / k); })
        .Static("==", [](Color a, Color b) {
            const Color d = a - b;
            // The four channels are measured as one vector, so alpha counts as much as the others:
            // colours that differ by 0.001 in alpha alone are not equal.
            return glm::length(Vector4(d.r, d.g, d.b, d.a)) < Tolerance;
        });
}

void DescribeShapes(Registry& types)
{
    types.Struct<Rect>("Rect")
        .Field("x", &Rect::x)
        .Field("y", &Rect::y)
        .Field("width", &Rect::width)
        .Field("height", &Rect::height)
        .Constructor<float, float, float, float>()
        .Property("min", &Rect::Min)
        .Property("max", &Rect::Max)
        .Property("size", &Rect::Size)
        .Property("center", &Rect::Center)
        .Method("Contains", &Rect::Contains)
        .Static("==", [](Rect a, Rect b) { return a == b; });

    types.Struct<Bounds>("Bounds")
        .Field("center", &Bounds::center)
        .Field("size", &Bounds::size)
        .Constructor<Vector3, Vector3>()
        .Property("extents", &Bounds::Extents)
        .Property("min", &Bounds::Min)
        .Property("max", &Bounds::Max)
        .Method("Contains", &Bounds::Contains)
        .Method("Intersects", &Bounds::Intersects);

    types.Struct<Ray>("Ray")
        .Field("origin", &Ray::origin)
        .Field("direction", &Ray::direction)
        .Constructor([](Vector3 origin, Vector3 direction) {
            // Only construction normalises: a direction of (0, 0, 2) is stored as (0, 0, 1), but
            // one assigned later through the `direction` field stays as given.
            return Ray{origin, Normalized(direction)};
        })
        .Method("PointAt", &Ray::PointAt);
}
} // namespace

void DescribeMathsTypes(Registry& types)
{
    DescribeVectors(types);
    DescribeQuaternion(types);
    DescribeColor(types);
    DescribeShapes(types);

    // `Random` is described through `Statics`, with no fields or constructor. `Overload` picks one
    // `Range` by its parameter types, since the bare name of an overloaded function would be
    // ambiguous.
    types.Statics("Random")
        .Static("Seed", &Random::Seed)
        .StaticProperty("value", &Random::Value)
        .Static("Range", Overload<int, int>(&Random::Range))
        .Static("Range", Overload<float, float>(&Random::Range));
}
