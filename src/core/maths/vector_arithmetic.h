#pragma once

#include "platform/base/maths.h"

class Registry;

namespace GameUtils
{
/// What the position helpers answer when there is no valid position.
inline constexpr Vector3 ErrVector3{-9999, -9999, -9999};

enum class PointType
{
    x,
    y,
    z,
    w,
};

/// Component by component. A divisor of 0 counts as 1.
Vector3 LuaVector3MulVector3(Vector3 a, Vector3 b);
Vector4 VectorMulVector1st(Vector4 a, Vector4 b);
Vector4 VectorDivVector1st(Vector4 a, Vector4 b);

Vector4 OnlySetVectorOne(float f, Vector4 old, PointType t);
Vector4 OnlySetVectorXY(float x, float y, Vector4 old);

/// `old` divided by the sum of the selected components, unless that is 0.
Vector4 VectorTrim1(Vector4 old, bool x, bool y, bool z, bool w);

/// `old` divided by the smallest, or the largest, magnitude among the selected components, if any.
Vector4 VectorTrim2(Vector4 old, bool x, bool y, bool z, bool w);
Vector4 VectorTrim3(Vector4 old, bool x, bool y, bool z, bool w);

/// `vecBase` scaled by the ratio of the other two's x.
Vector2 GetDrawScaleMatch(Vector2 tarVec, Vector2 nowVec, Vector2 vecBase);
} // namespace GameUtils

void DescribeVectorArithmetic(Registry& types);
