#include "core/maths/geometry.h"

#include "core/required.h"
#include "platform/reflect/registry.h"

#include <cmath>

namespace QZUtils
{
namespace
{
float Cross(Vector2 a, Vector2 b)
{
    return a.x * b.y - a.y * b.x;
}

struct Vector2Node
{
    Vector2 point;
    Vector2Node* next = nullptr;
};
} // namespace

bool ClosestPointOnLine(Vector2 linePt1, Vector2 linePt2, Vector2 point, Vector2& retPoint, float& d)
{
    const Vector2 segment = linePt2 - linePt1;
    const float share = glm::dot(point - linePt1, segment) / glm::dot(segment, segment);
    const bool onSegment = share > 0 && share <= 1; // Not so for the 0 / 0 of a segment without length.

    retPoint = onSegment ? Lerp(linePt1, linePt2, share) : share <= 0 ? linePt1 : linePt2;
    d = glm::distance(point, retPoint);
    return onSegment;
}

float CalcIncludedAngle(Vector2 from, Vector2 to)
{
    const float angle = AngleBetween(Vector3(from, 0), Vector3(to, 0));
    return Cross(from, to) > 0 ? angle : -angle;
}

float CalcIncludedAngle(Vector3 from, Vector3 to)
{
    return CalcIncludedAngle(Vector2(from.x, from.z), Vector2(to.x, to.z));
}

bool IsPointInPoly(Vector2 testPoint, const std::vector<Vector2>& poly)
{
    bool inside = false;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    {
        const Vector2 a = poly[i], b = poly[j];
        const bool straddles = (a.y > testPoint.y) != (b.y > testPoint.y);
        if (straddles && testPoint.x > a.x + (b.x - a.x) * (a.y - testPoint.y) / (a.y - b.y))
            inside = !inside;
    }
    return inside;
}

float IsPointOnLine(Vector2 p, Vector2 start, Vector2 end)
{
    return Cross(start - p, end - p);
}

Vector2 CalcLineIntersection(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4)
{
    return Lerp(p1, p2, Cross(p3 - p1, p4 - p3) / Cross(p2 - p1, p4 - p3));
}

void OptimizePolygon(const std::vector<Vector2>& inpoints, std::vector<Vector2>& outpoints, float optimization)
{
    if (inpoints.empty())
        throw ArgumentError("A polygon needs at least one point");

    std::vector<Vector2Node> ring(inpoints.size());
    for (std::size_t i = 0; i < ring.size(); ++i)
        ring[i] = {inpoints[i], &ring[(i + 1) % ring.size()]};

    Vector2Node* const head = &ring.front();
    Vector2Node* current = head;
    do
    {
        Vector2Node* const middle = current->next;
        if (std::abs(IsPointOnLine(middle->point, current->point, middle->next->point)) < optimization)
        {
            current->next = middle->next;
            if (middle == head)
                break;
        }
        else
            current = middle;
    } while (current != head);

    outpoints = {current->point};
    for (const Vector2Node* node = current->next; node != current; node = node->next)
        outpoints.push_back(node->point);
}
} // namespace QZUtils

void DescribeGeometry(Registry& types)
{
    using namespace QZUtils;
    using Points = std::vector<Vector2>;

    types.Statics("QZUtils")
        .Static("ClosestPointOnLine", &ClosestPointOnLine)
        .Static("CalcIncludedAngle", Overload<Vector2, Vector2>(&CalcIncludedAngle))
        .Static("CalcIncludedAngle", Overload<Vector3, Vector3>(&CalcIncludedAngle))
        .Static("IsPointInPoly",
                [](Vector2 point, const std::optional<Points>& poly) {
                    return IsPointInPoly(point, Required(poly, "The polygon"));
                })
        .Static("IsPointOnLine", &IsPointOnLine)
        .Static("CalcLineIntersection", &CalcLineIntersection)
        .Static("OptimizePolygon", &OptimizePolygon)
        .Static("OptimizePolygon", [](const Points& inpoints, float optimization) {
            Points outpoints;
            OptimizePolygon(inpoints, outpoints, optimization);
            return outpoints;
        });
}
