/*
 * Keeps a mesh's vertices and triangles valid and brings its copy on the GPU up to date on demand.
 * Changes are checked before they are stored, then raise `version`; `OnGpu` compares that with
 * `uploadedVersion` and sends either everything or just the run in `changedVertices`. That run may
 * be set only while all else on the GPU is current, so the other changes of vertices or triangles
 * reset it. Bounds are worked out at once, except after `SetVertices`, which leaves them to
 * `GetBounds`.
 */
#include "platform/render/mesh.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/render/gl/gpu_mesh.h"

#include <algorithm>
#include <numeric>

namespace
{
void CheckTriangles(std::span<const int> triangles, std::size_t vertexCount)
{
    if (triangles.size() % 3 != 0)
        throw ArgumentError(fmt::format("{} indexes do not make whole triangles", triangles.size()));
    // The cast turns a negative index into a huge one, so one comparison catches both ends.
    for (int index : triangles)
        if (static_cast<std::size_t>(index) >= vertexCount)
            throw RangeError(fmt::format("A triangle names vertex {} in a mesh of {} vertices", index, vertexCount));
}

/// Throws for a position that is not finite.
Bounds BoundsOf(std::span<const Vertex> vertices)
{
    // Starts from the first vertex, as starting from zero would stretch the bounds of a distant
    // mesh to the origin. An empty mesh gets a point at the origin.
    Vector3 min = vertices.empty() ? Vector3(0) : vertices.front().position, max = min;
    for (const Vertex& vertex : vertices)
    {
        if (!IsFinite(vertex.position))
            throw ArgumentError("A vertex's position is not finite");
        min = glm::min(min, vertex.position);
        max = glm::max(max, vertex.position);
    }
    return Bounds::Between(min, max);
}

// `from` may be the start of `to` itself, as when `SetTriangles` passes the mesh's own vertices.
// `assign` must not read from the vector it overwrites, so then only the length is set.
template <class T>
void Assign(std::vector<T>& to, std::span<const T> from)
{
    if (from.data() == to.data())
        to.resize(from.size());
    else
        to.assign(from.begin(), from.end());
}

// Gives a copy: editing the list changes the mesh only once it is set again.
template <auto Member>
auto Column(Mesh& mesh)
{
    std::vector<std::remove_cvref_t<decltype(Vertex().*Member)>> values;
    for (const Vertex& vertex : mesh.Vertices())
        values.push_back(vertex.*Member);
    return values;
}

template <class T>
void SetColumn(std::vector<Vertex>& vertices, T Vertex::*member, const std::vector<T>& values)
{
    if (values.size() != vertices.size())
        throw ArgumentError(fmt::format("{} values for a mesh of {} vertices", values.size(), vertices.size()));
    for (std::size_t i = 0; i < values.size(); ++i)
        vertices[i].*member = values[i];
}
} // namespace

void Mesh::Describe(Registry& types)
{
    // "vertices" must come before the rest when a mesh is loaded: the other lists are checked
    // against the number of vertices, and the sub-mesh sizes against the triangles.
    types.Class<Mesh, Asset>("Mesh")
        .Constructor<>()
        .Static("CreateQuad", [] { return CreateQuad(); })
        .Property("vertices", &Column<&Vertex::position>, &Mesh::SetPositions)
        .Saved()
        .Property("uv", &Column<&Vertex::uv>, &Mesh::SetUvs)
        .Saved()
        .Property("colors", &Column<&Vertex::color>, &Mesh::SetColors)
        .Saved()
        .Property("triangles", &Mesh::Triangles, &Mesh::SetTriangles)
        .Saved()
        .Property(
            "subMeshSizes", [](Mesh& self) { return self.subMeshSizes; }, &Mesh::SetSubMeshSizes)
        .Saved()
        .Property("bounds", &Mesh::GetBounds)
        .Method("Clear", &Mesh::Clear);
}

Ref<Mesh> Mesh::CreateQuad(Rect area, Rect uv)
{
    Ref<Mesh> mesh = New<Mesh>();
    mesh->SetName("Quad");

    const auto corner = [&](Vector2 share) {
        return Vertex{Vector3(area.Min() + area.Size() * share, 0), uv.Min() + uv.Size() * share};
    };
    // The order round the quad is what `QuadTriangles` expects. With the default area, the share
    // (1, 0) gives the position (0.5, -0.5, 0) and the uv (1, 0).
    mesh->Set(std::array{corner({0, 0}), corner({0, 1}), corner({1, 1}), corner({1, 0})}, QuadTriangles);
    return mesh;
}

// Defined here, where `GpuMesh` is a complete type, as the `unique_ptr` needs that to delete it.
Mesh::Mesh() = default;
Mesh::~Mesh() = default;

void Mesh::Set(std::span<const Vertex> newVertices, std::span<const int> newTriangles)
{
    // Both checks can throw, so they run before anything is stored.
    CheckTriangles(newTriangles, newVertices.size());
    bounds = BoundsOf(newVertices);
    boundsStale = false;
    Assign(vertices, newVertices);
    Assign(triangles, newTriangles);
    // The old sizes need not add up to the new number of indexes.
    subMeshSizes.clear();
    changedVertices.reset();
    ++version;
}

void Mesh::SetVertices(std::size_t first, std::span<const Vertex> replacement)
{
    if (first > vertices.size() || replacement.size() > vertices.size() - first)
        throw RangeError(
            fmt::format("{} vertices from {} are not in a mesh of {}", replacement.size(), first, vertices.size()));
    if (!std::ranges::all_of(replacement, [](const Vertex& vertex) { return IsFinite(vertex.position); }))
        throw ArgumentError("Finite positions expected");

    std::ranges::copy(replacement, vertices.begin() + static_cast<std::ptrdiff_t>(first));
    boundsStale = true;
    const std::size_t end = first + replacement.size();
    // The GPU has everything but this run. Later runs widen it: 4 to 8 and then 10 to 12 give 4 to
    // 12, with the untouched vertices between. If neither case holds, a full upload is already due
    // and covers these too.
    if (uploadedVersion == version)
        changedVertices = {first, end};
    else if (changedVertices)
        changedVertices = std::pair(std::min(changedVertices->first, first), std::max(changedVertices->second, end));
    ++version;
}

const Bounds& Mesh::GetBounds() const
{
    // Cannot throw for a position, as `SetVertices` has checked those it stored.
    if (std::exchange(boundsStale, false))
        bounds = BoundsOf(vertices);
    return bounds;
}

void Mesh::Append(const Mesh& other, const Matrix& matrix)
{
    // Works on copies, so that a mesh can be appended to itself and a failed check in `Set` leaves
    // it as it was.
    std::vector<Vertex> allVertices = vertices;
    std::vector<int> allTriangles = triangles;
    for (const Vertex& vertex : other.vertices)
        allVertices.push_back({TransformPoint(matrix, vertex.position), vertex.uv, vertex.color});
    // `vertices` still has its old size here: appended to 4 vertices, index 2 becomes 6.
    for (int index : other.triangles)
        allTriangles.push_back(index + static_cast<int>(vertices.size()));
    Set(allVertices, allTriangles);
}

void Mesh::SetPositions(const std::vector<Vector3>& positions)
{
    // Added vertices get the uv (0, 0) and white. Taking away a vertex that a triangle still names
    // throws, with only this copy changed.
    std::vector<Vertex> moved = vertices;
    moved.resize(positions.size());
    SetColumn(moved, &Vertex::position, positions);

    CheckTriangles(triangles, moved.size());
    bounds = BoundsOf(moved);
    boundsStale = false;
    vertices = std::move(moved);
    changedVertices.reset();
    ++version;
}

void Mesh::SetUvs(const std::vector<Vector2>& uvs)
{
    SetColumn(vertices, &Vertex::uv, uvs);
    // The run covers only what `SetVertices` wrote, so dropping it makes the next upload a full
    // one. The bounds do not depend on uvs.
    changedVertices.reset();
    ++version;
}

void Mesh::SetColors(const std::vector<Color>& colors)
{
    SetColumn(vertices, &Vertex::color, colors);
    changedVertices.reset();
    ++version;
}

void Mesh::SetTriangles(const std::vector<int>& newTriangles)
{
    Set(vertices, newTriangles);
}

void Mesh::SetSubMeshSizes(const std::vector<int>& indexCounts)
{
    const bool whole = std::ranges::all_of(indexCounts, [](int count) { return count >= 0 && count % 3 == 0; });
    // Summed in 64 bits, as large counts could overflow an `int` and seem to match. An empty list
    // is allowed and makes the mesh one run again.
    const std::int64_t sum = std::accumulate(indexCounts.begin(), indexCounts.end(), std::int64_t{0});
    if (!whole || (!indexCounts.empty() && sum != std::ssize(triangles)))
        throw ArgumentError(
            fmt::format("Sub-meshes must share the {} indexes out in whole triangles", triangles.size()));
    subMeshSizes = indexCounts;
}

int Mesh::SubMeshCount() const
{
    return std::max(1, static_cast<int>(subMeshSizes.size()));
}

IndexRange Mesh::SubMesh(int index) const
{
    CheckedIndex(index, SubMeshCount());
    if (subMeshSizes.empty())
        return {0, static_cast<int>(triangles.size())};
    // Sizes of 6, 3 and 12 put sub-mesh 2 at index 9, with 12 indexes.
    return {std::accumulate(subMeshSizes.begin(), subMeshSizes.begin() + index, 0), subMeshSizes[index]};
}

GpuMesh& Mesh::OnGpu()
{
    RequireAlive();
    if (!gpu)
        gpu = std::make_unique<GpuMesh>();
    // `version` starts at 1 and `uploadedVersion` at 0, so the first call uploads everything.
    if (std::exchange(uploadedVersion, version) != version)
    {
        if (const auto changed = std::exchange(changedVertices, std::nullopt))
            gpu->UploadVertices(changed->first,
                                std::span(vertices).subspan(changed->first, changed->second - changed->first));
        else
            gpu->Upload(vertices, triangles);
    }
    return *gpu;
}

void Mesh::OnDestroy()
{
    gpu.reset();
}
