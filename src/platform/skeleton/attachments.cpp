/*
 * Turns attachments into triangles in the skeleton's space, collected in one shared
 * `PosedTriangles`. Each `AppendTo` adds its indexes first and then its vertices, an order that
 * `AppendIndexes` depends on.
 */
#include "platform/skeleton/attachments.h"

#include "platform/reflect/registry.h"

namespace
{
/// For the vertices that are appended next.
void AppendIndexes(PosedTriangles& posed, std::span<const int> triangles)
{
    // With 4 vertices already there, the triangle 0, 1, 2 becomes 4, 5, 6. Were the new vertices
    // added first, the indexes would point past them.
    for (int index : triangles)
        posed.indexes.push_back(static_cast<int>(posed.vertices.size()) + index);
}
} // namespace

void Attachment::Describe(Registry& types)
{
    types.Class<Attachment>("Attachment")
        .Field("name", &Attachment::name, Scripts::ReadOnly)
        .Field("region", &Attachment::region, Scripts::ReadOnly);
}

void RegionAttachment::Describe(Registry& types)
{
    types.Class<RegionAttachment, Attachment>("RegionAttachment")
        .Field("size", &RegionAttachment::size, Scripts::ReadOnly);
}

RegionAttachment::RegionAttachment(std::string name, AtlasRegion& region, BonePose placement, Vector2 size)
    : Attachment(std::move(name), region), placement(placement), size(size)
{}

// The flag makes no difference here, as a rectangle has no shape to share.
Ref<Attachment> RegionAttachment::Copy(bool) const
{
    return New<RegionAttachment>(name, *region, placement, size);
}

void RegionAttachment::AppendTo(PosedTriangles& posed, std::span<const Matrix>, const Matrix& slotBone) const
{
    const Matrix toSkeleton = slotBone * placement.ToMatrix();
    AppendIndexes(posed, Mesh::QuadTriangles);
    // The corners run in the order that `QuadTriangles` counts on. Taking off 0.5 centres them:
    // for a size of 40 by 20, the first lies at (-20, -10).
    for (Vector2 corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        posed.vertices.push_back({TransformPoint(toSkeleton, {(corner - 0.5f) * size, 0}), region->uv.At(corner)});
}

void MeshAttachment::Describe(Registry& types)
{
    types.Class<MeshAttachment, Attachment>("MeshAttachment");
}

MeshAttachment::MeshAttachment(std::string name, AtlasRegion& region, std::shared_ptr<const Shape> shape)
    : Attachment(std::move(name), region), shape(std::move(shape))
{}

Ref<Attachment> MeshAttachment::Copy(bool linked) const
{
    // A linked copy holds the same `Shape`; otherwise it gets its own, with equal contents.
    return New<MeshAttachment>(name, *region, linked ? shape : std::make_shared<const Shape>(*shape));
}

void MeshAttachment::AppendTo(PosedTriangles& posed, std::span<const Matrix> bones, const Matrix&) const
{
    AppendIndexes(posed, shape->triangles);
    for (const WeightedVertex& vertex : shape->vertices)
    {
        Vector3 position(0);
        // Each bone places the vertex by itself, and the weights blend the results: x = 10 at
        // weight 0.75 and x = 20 at 0.25 give 12.5. `influence.bone` is not checked, so it must be
        // a valid index into `bones`.
        for (const Influence& influence : vertex.influences)
            position += TransformPoint(bones[influence.bone], {influence.position, 0}) * influence.weight;
        posed.vertices.push_back({position, region->uv.At(vertex.uv)});
    }
}
