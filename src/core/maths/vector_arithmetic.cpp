/*
 * Does small component-wise vector sums and publishes them, with the error position, as statics of
 * "GameUtils". Vectors come in by value and go out as new values, so nothing is shared and calls
 * may come in any order. The three trims follow one path: a helper picks the flagged components,
 * one divisor is derived from them, and the whole vector, unflagged components included, is
 * divided by it.
 */
#include "core/maths/vector_arithmetic.h"

#include "platform/reflect/registry.h"

#include <algorithm>
#include <numeric>

namespace GameUtils
{
namespace
{
// Leaves unwanted components out instead of writing 0, which would win as the smallest magnitude
// in `VectorTrim2`. Without a flag the result is empty.
std::vector<float> Selected(Vector4 vector, glm::bvec4 wanted)
{
    std::vector<float> components;
    for (int i = 0; i < 4; ++i)
        if (wanted[i])
            components.push_back(vector[i]);
    return components;
}
} // namespace

Vector3 LuaVector3MulVector3(Vector3 a, Vector3 b)
{
    return a * b;
}

Vector4 VectorMulVector1st(Vector4 a, Vector4 b)
{
    return a * b;
}

Vector4 VectorDivVector1st(Vector4 a, Vector4 b)
{
    // (8, 6, 4, 2) by (2, 0, 4, 1) gives (4, 6, 1, 2).
    for (int i = 0; i < 4; ++i)
        if (b[i] != 0)
            a[i] /= b[i];
    return a;
}

Vector4 OnlySetVectorOne(float f, Vector4 old, PointType t)
{
    // An enum can carry a number outside its names; such a value must not index past the four
    // components.
    if (t >= PointType::x && t <= PointType::w)
        old[static_cast<int>(t)] = f;
    return old;
}

Vector4 OnlySetVectorXY(float x, float y, Vector4 old)
{
    return {x, y, old.z, old.w};
}

Vector4 VectorTrim1(Vector4 old, bool x, bool y, bool z, bool w)
{
    const std::vector<float> components = Selected(old, {x, y, z, w});
    const float sum = std::accumulate(components.begin(), components.end(), 0.0f);
    // (1, 2, 3, 4) with x and y flagged is divided by 3. No flags also sum to 0, so `old` comes
    // back.
    return sum == 0 ? old : old / sum;
}

Vector4 VectorTrim2(Vector4 old, bool x, bool y, bool z, bool w)
{
    const std::vector<float> magnitudes = Selected(glm::abs(old), {x, y, z, w});
    // The smallest of an empty list is undefined, hence the test first. Signs survive: (-2, 4, 6,
    // 8) with x and y gives (-1, 2, 3, 4).
    return magnitudes.empty() ? old : old / std::ranges::min(magnitudes);
}

Vector4 VectorTrim3(Vector4 old, bool x, bool y, bool z, bool w)
{
    const std::vector<float> magnitudes = Selected(glm::abs(old), {x, y, z, w});
    return magnitudes.empty() ? old : old / std::ranges::max(magnitudes);
}

Vector2 GetDrawScaleMatch(Vector2 tarVec, Vector2 nowVec, Vector2 vecBase)
{
    return vecBase * (tarVec.x / nowVec.x);
}
} // namespace GameUtils

void DescribeVectorArithmetic(Registry& types)
{
    using namespace GameUtils;
    using enum PointType;

    types.Enum<PointType>("GameUtils.PointType", {{"x", x}, {"y", y}, {"z", z}, {"w", w}});
    types.Statics("GameUtils")
        .Constant("ErrVector3", ErrVector3)
        .Static("LuaVector3MulVector3", &LuaVector3MulVector3)
        .Static("VectorMulVector1st", &VectorMulVector1st)
        .Static("VectorDivVector1st", &VectorDivVector1st)
        .Static("OnlySetVectorOne", &OnlySetVectorOne)
        .Static("OnlySetVectorXY", &OnlySetVectorXY)
        .Static("VectorTrim1", &VectorTrim1)
        .Static("VectorTrim2", &VectorTrim2)
        .Static("VectorTrim3", &VectorTrim3)
        .Static("GetDrawScaleMatch", &GetDrawScaleMatch);
}
