/*
 * Measures polygons and cuts them into convex pieces. `ConvexPieces` first makes the corners run
 * anticlockwise, since its convexity and obstruction tests read a positive area as a left turn. It
 * then cuts off one triangle at a time until what remains is convex and small enough.
 */
#include "platform/physics/polygon.h"

#include <algorithm>

namespace
{
/// The corner at `index` between its two neighbours.
Polygon TriangleAt(const Polygon& polygon, std::size_t index)
{
    // Adding `count` before subtracting keeps the unsigned index from wrapping below 0: with 4
    // corners, index 0 has neighbours 3 and 1.
    const std::size_t count = polygon.size();
    return {polygon[(index + count - 1) % count], polygon[index], polygon[(index + 1) % count]};
}

bool IsConvex(const Polygon& polygon)
{
    // A straight corner has area 0 and fails too, as does one that is not a number.
    for (std::size_t i = 0; i < polygon.size(); ++i)
        if (!(SignedArea(TriangleAt(polygon, i)) > 0))
            return false;
    return true;
}

/// Whether another corner of the polygon lies in or on one of its anticlockwise triangles.
bool IsObstructed(const Polygon& triangle, const Polygon& polygon)
{
    // Corners equal to one of the triangle's own are passed over by value, so a duplicate of them
    // does not obstruct.
    return std::any_of(polygon.begin(), polygon.end(), [&](Vector2 corner) {
        for (int i = 0; i < 3; ++i)
            if (corner == triangle[i] || Cross(triangle[(i + 1) % 3] - triangle[i], corner - triangle[i]) < 0)
                return false;
        return true;
    });
}
} // namespace

double SignedArea(const Polygon& polygon)
{
    // Sums a fan of triangles around the first corner; those that turn the other way subtract. The
    // square (0, 0), (2, 0), (2, 2), (0, 2) gives 4 + 4, so 4, and -4 when reversed. Fewer than
    // three corners give 0.
    double twice = 0;
    for (std::size_t i = 2; i < polygon.size(); ++i)
        twice += Cross(polygon[i - 1] - polygon[0], polygon[i] - polygon[0]);
    return twice / 2;
}

bool Contains(const Polygon& polygon, Vector2 point)
{
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        // Counts the edges crossed on the way from the point toward greater x; an odd count means
        // inside. Comparing both ends with the same `>` counts a corner at the point's height once
        // and skips level edges, so the division is never by 0.
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y))
            inside = !inside;
    }
    return inside;
}

std::vector<Polygon> ConvexPieces(Polygon polygon, std::size_t mostCorners)
{
    if (SignedArea(polygon) < 0)
        std::reverse(polygon.begin(), polygon.end());

    // Cuts off free corners until the rest will do, or until a whole round finds none.
    std::vector<Polygon> pieces;
    // `misses` counts the corners refused since the last cut. Once it reaches the number of
    // corners left, none can be cut and the loop ends. A square with `mostCorners` 3 loses one
    // triangle, and the other then passes as the rest.
    for (std::size_t index = 0, misses = 0; polygon.size() >= 3 && misses < polygon.size();)
    {
        if (polygon.size() <= mostCorners && IsConvex(polygon))
        {
            pieces.push_back(std::move(polygon));
            // The corners have just been moved out, so the loop condition must not look at them
            // again.
            break;
        }

        index = (index + 1) % polygon.size();
        Polygon triangle = TriangleAt(polygon, index);
        const double area = SignedArea(triangle);
        // A corner of area 0 fails this test and the next, so it is dropped without a piece. An
        // area that is not a number counts as a miss.
        if (area > 0 && !IsObstructed(triangle, polygon))
            pieces.push_back(std::move(triangle));
        else if (area != 0)
        {
            ++misses;
            continue;
        }
        polygon.erase(polygon.begin() + index);
        misses = 0;
    }
    return pieces;
}
