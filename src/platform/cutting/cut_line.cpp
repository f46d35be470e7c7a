/*
 * Cuts meshes and outlines along a line by turning each corner into stroke coordinates, where the
 * sign of `y` tells the side. `Crosses` decides from these whether a cut is worthwhile, and
 * `LeftOf` clips triangle by triangle, interpolating new corners where edges meet the line. The
 * right side comes from the same code with the stroke reversed. World z is dropped, so the cut
 * goes straight through the depth of a shape.
 */
#include "platform/cutting/cut_line.h"

#include <algorithm>
#include <limits>

namespace
{
/// A side thinner than this share of the whole is only rounding: the line runs along an edge or grazes a corner.
constexpr double ThinnestPiece = 1e-4;

struct Span
{
    // Starts inside out, so the first value sets both ends, and a span that got no value fails the
    // range tests in `Crosses`.
    double min = std::numeric_limits<double>::infinity(), max = -min;

    void Add(double value)
    {
        min = std::min(min, value);
        max = std::max(max, value);
    }
};

std::array<Vertex, 3> TriangleAt(const Mesh& mesh, std::size_t first)
{
    const auto corner = [&](std::size_t i) { return mesh.Vertices()[mesh.Triangles()[first + i]]; };
    return {corner(0), corner(1), corner(2)};
}

Vertex Between(const Vertex& a, const Vertex& b, float share)
{
    return {Lerp(a.position, b.position, share), Lerp(a.uv, b.uv, share), Lerp(a.color, b.color, share)};
}
} // namespace

CutLine::CutLine(Vector2 start, Vector2 end, const Matrix& objectToWorld)
    : start(start), end(end), objectToWorld(objectToWorld)
{}

bool CutLine::Crosses(const Mesh& mesh) const
{
    // A stroke of no length makes every coordinate NaN, which `Add` passes over, so the answer is
    // then false, as for an empty mesh.
    Span across, along;
    for (std::size_t first = 0; first < mesh.Triangles().size(); first += 3)
    {
        const std::array<Vertex, 3> triangle = TriangleAt(mesh, first);
        for (std::size_t i = 0; i < 3; ++i)
        {
            const glm::dvec2 a = Locate(triangle[i]), b = Locate(triangle[(i + 1) % 3]);
            across.Add(a.y);
            // The two sides differ here, so the divisor is not zero. From (0.2, 1) to (0.6, -3)
            // the edge meets the line at 0.2 + 0.4 * 1 / 4 = 0.3 along the stroke.
            if ((a.y > 0) != (b.y > 0))
                along.Add(a.x + (b.x - a.x) * a.y / (a.y - b.y));
        }
    }

    const double sliver = (across.max - across.min) * ThinnestPiece;
    return across.min < -sliver && across.max > sliver && along.min < 1 && along.max > 0;
}

Ref<Mesh> CutLine::LeftOf(const Mesh& mesh) const
{
    std::vector<Vertex> vertices;
    std::vector<int> triangles, subMeshSizes;
    for (int subMesh = 0; subMesh < mesh.SubMeshCount(); ++subMesh)
    {
        const IndexRange range = mesh.SubMesh(subMesh);
        const std::size_t before = triangles.size();
        for (int first = range.first; first < range.first + range.count; first += 3)
        {
            const std::vector<Vertex> kept = LeftOf(TriangleAt(mesh, first));
            // Taken before the corners are appended, as the new indices count from here. A
            // triangle cut to four corners becomes the fan 0 1 2 and 0 2 3.
            const int base = static_cast<int>(vertices.size());
            for (int corner = 2; corner < std::ssize(kept); ++corner)
                triangles.insert(triangles.end(), {base, base + corner - 1, base + corner});
            vertices.insert(vertices.end(), kept.begin(), kept.end());
        }
        // Pushed even when it is zero, so that the sub-meshes after an emptied one keep their
        // numbers.
        subMeshSizes.push_back(static_cast<int>(triangles.size() - before));
    }

    const Ref<Mesh> piece = New<Mesh>();
    piece->Set(vertices, triangles);
    piece->SetSubMeshSizes(subMeshSizes);
    return piece;
}

std::vector<Vertex> CutLine::LeftOf(std::span<const Vertex> outline) const
{
    std::vector<Vertex> kept;
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const Vertex &a = outline[i], &b = outline[(i + 1) % outline.size()];
        const double sideA = Locate(a).y, sideB = Locate(b).y;
        // A corner exactly on the line is kept, and the strict tests below then add no second
        // corner in the same place.
        if (sideA >= 0)
            kept.push_back(a);

        // Always measured from the kept end, so that two triangles agree on their shared edge and leave no crack.
        if (sideA > 0 && sideB < 0)
            kept.push_back(Between(a, b, static_cast<float>(sideA / (sideA - sideB))));
        else if (sideA < 0 && sideB > 0)
            kept.push_back(Between(b, a, static_cast<float>(sideB / (sideB - sideA))));
    }
    // An outline that only touches the line leaves one or two corners, which enclose nothing.
    if (kept.size() < 3)
        kept.clear();
    return kept;
}

glm::dvec2 CutLine::Locate(const Vertex& vertex) const
{
    const glm::dvec2 stroke = glm::dvec2(end) - glm::dvec2(start);
    const glm::dvec2 point = glm::dvec2(TransformPoint(objectToWorld, vertex.position)) - glm::dvec2(start);
    // Dot and cross product, both over the squared length, so both count in stroke lengths. With a
    // stroke of (2, 0), the point (1, 1) from its start gives (0.5, 0.5).
    return glm::dvec2(glm::dot(stroke, point), stroke.x * point.y - stroke.y * point.x) / glm::dot(stroke, stroke);
}
