#pragma once

#include "platform/base/maths.h"

#include <vector>

/// Corners in order; the last is joined to the first.
using Polygon = std::vector<Vector2>;

/// Positive when `b` points to the left of `a`.
inline double Cross(Vector2 a, Vector2 b)
{
    return double{a.x} * b.y - double{a.y} * b.x;
}

/// Positive when the corners run anticlockwise.
double SignedArea(const Polygon& polygon);

bool Contains(const Polygon& polygon, Vector2 point);

/// Anticlockwise convex pieces of at most `mostCorners` (three or more) that together cover the polygon. Of an outline
/// that crosses itself, some part may be left out.
std::vector<Polygon> ConvexPieces(Polygon polygon, std::size_t mostCorners);
