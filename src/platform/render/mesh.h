#pragma once

#include "platform/assets/asset.h"
#include "platform/base/maths.h"

#include <array>
#include <memory>
#include <span>

class GpuMesh;

struct Vertex
{
    Vector3 position;
    Vector2 uv;
    Color color = Color::White;
};

/// A run of a mesh's indexes.
struct IndexRange
{
    int first = 0, count = 0;
};

/// Triangles over a list of vertices. Every index names a vertex and every position is finite: a change that would
/// break this throws and changes nothing.
///
/// A ".mesh" file is {"vertices": [[x, y, z], ...], "uv": [...], "colors": [...], "triangles": [...], "subMeshSizes":
/// [...]}, in that order.
class Mesh final : public Asset
{
public:
    static void Describe(Registry& types);

    /// Of four vertices that go round a quad.
    static constexpr std::array QuadTriangles{0, 1, 2, 0, 2, 3};

    /// A new rectangle in the plane z = 0 that shows a part of a texture upright.
    static Ref<Mesh> CreateQuad(Rect area = {-0.5f, -0.5f, 1, 1}, Rect uv = {0, 0, 1, 1});

    Mesh();
    ~Mesh() override;

    const std::vector<Vertex>& Vertices() const { return vertices; }

    /// Three indexes to a triangle.
    const std::vector<int>& Triangles() const { return triangles; }

    /// Replaces everything, in the memory that the mesh already has: cheap enough for every frame.
    void Set(std::span<const Vertex> newVertices, std::span<const int> newTriangles);
    void Clear() { Set({}, {}); }

    /// Overwrites vertices from `first` on, where they are; the triangles stay, and only those vertices go to the GPU
    /// again. Throws `RangeError` for a run that reaches past the end, and `ArgumentError` for a position that is not
    /// finite, changing nothing.
    void SetVertices(std::size_t first, std::span<const Vertex> replacement);

    /// Adds the triangles of `other`, with `matrix` applied. The result is one sub-mesh.
    void Append(const Mesh& other, const Matrix& matrix);

    /// The number of positions is the new number of vertices; the other two lists must match it.
    void SetPositions(const std::vector<Vector3>& positions);
    void SetUvs(const std::vector<Vector2>& uvs);
    void SetColors(const std::vector<Color>& colors);
    void SetTriangles(const std::vector<int>& newTriangles);

    /// Divides the indexes into runs, one for each material of a renderer. New triangles make one run of them again.
    void SetSubMeshSizes(const std::vector<int>& indexCounts);
    int SubMeshCount() const;
    IndexRange SubMesh(int index) const;

    /// Around the vertices, as they are now.
    const Bounds& GetBounds() const;

    /// Differs after every change, so that others can cache what they derive.
    std::uint32_t Version() const { return version; }

    /// Its copy on the GPU, made or brought up to date now.
    GpuMesh& OnGpu();

private:
    void OnDestroy() override;

    std::vector<Vertex> vertices;
    std::vector<int> triangles;
    std::vector<int> subMeshSizes;
    mutable Bounds bounds;
    mutable bool boundsStale = false; ///< After `SetVertices`, which must not walk them all.
    std::uint32_t version = 1, uploadedVersion = 0;
    std::optional<std::pair<std::size_t, std::size_t>> changedVertices; ///< Since the upload, when only they changed.
    std::unique_ptr<GpuMesh> gpu;
};
