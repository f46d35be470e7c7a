#pragma once

#include "platform/base/maths.h"

#include <vector>

class Registry;

namespace QZUtils
{
/// The point of the segment that is nearest to `point`, and its distance. Answers whether that is the foot of the
/// perpendicular, which it may be at `linePt2` but not at `linePt1`.
bool ClosestPointOnLine(Vector2 linePt1, Vector2 linePt2, Vector2 point, Vector2& retPoint, float& d);

/// Positive when counter-clockwise; opposite vectors give -180. 3D vectors are taken in the x-z plane.
float CalcIncludedAngle(Vector2 from, Vector2 to);
float CalcIncludedAngle(Vector3 from, Vector3 to);

/// By the even-odd rule.
bool IsPointInPoly(Vector2 testPoint, const std::vector<Vector2>& poly);

/// 0 on the line from `start` to `end`, positive to the left of it.
float IsPointOnLine(Vector2 p, Vector2 start, Vector2 end);

/// Of the line through the first two points and that through the others; not finite when they are parallel.
Vector2 CalcLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4);

/// Walks once round a polygon and drops each point whose triangle with its neighbours has a doubled area below
/// `optimization`. Dropping the second point, or the first, ends the walk. Throws `ArgumentError` without points.
void OptimizePolygon(const std::vector<Vector2>& inpoints, std::vector<Vector2>& outpoints, float optimization);
} // namespace QZUtils

void DescribeGeometry(Registry& types);
