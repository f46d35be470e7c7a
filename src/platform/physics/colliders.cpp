/*
 * Casts rays against 3D boxes and meshes, and hashes the values that make up each shape. Both
 * casts go the same way: a cheap distance test, then `Cross` on the faces in world space, then
 * `ToHit` for the face that counts. The transform is read at each call. The ray's direction must
 * have length 1 for the cheap test to hold and for distances to be lengths.
 */
#include "platform/physics/colliders.h"

#include "platform/physics/simulation/physics_space.h"
#include "platform/reflect/registry.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/scene_object.h"

namespace
{
using Precise = glm::dvec3;

/// Keeps a ray from slipping through the seam of two faces.
constexpr double Seam = 1e-7;

/// Where a ray meets the plane of the points `origin + u * edgeU + v * edgeV`.
struct Crossing
{
    // `u` and `v` count in lengths of the edges, so the limits of a face are the same numbers
    // whatever its size.
    double distance, u, v;
    Precise normal;

    RaycastHit ToHit(Collider& collider, const Ray& ray) const
    {
        const Precise point = Precise(ray.origin) + Precise(ray.direction) * distance;
        return {collider, point, glm::normalize(normal), static_cast<float>(distance)};
    }
};

/// Nothing for a plane behind the ray or along it, for edges that span none, and for values that are not numbers.
std::optional<Crossing> Cross(const Ray& ray, Precise origin, Precise edgeU, Precise edgeV)
{
    const Precise normal = glm::cross(edgeU, edgeV), offset = Precise(ray.origin) - origin;
    // Negative when the ray runs against the normal. A ray from (0.25, 0.5, 2) along (0, 0, -1),
    // with unit edges in x and y at the origin, gives -1 here, then distance 2, `u` 0.25 and `v`
    // 0.5.
    const double facing = glm::dot(Precise(ray.direction), normal);
    if (facing == 0)
        return std::nullopt;

    const double distance = -glm::dot(offset, normal) / facing;
    // Negated so that a distance that is not a number fails too. The upper end keeps the later
    // cast to float finite.
    if (!(distance >= 0 && distance <= std::numeric_limits<float>::max()))
        return std::nullopt;

    const Precise sweep = glm::cross(Precise(ray.direction), offset) / facing;
    return Crossing{distance, glm::dot(sweep, edgeV), -glm::dot(sweep, edgeU), facing < 0 ? normal : -normal};
}

/// A quick test that spares most colliders the exact one.
bool PassesNear(const Ray& ray, const Matrix& toWorld, const Bounds& bounds)
{
    const Vector3 extents = bounds.Extents();
    float squaredEdges = 0;
    for (int axis = 0; axis < 3; ++axis)
        squaredEdges += glm::dot(toWorld[axis], toWorld[axis]) * extents[axis] * extents[axis];

    // However the box is sheared, no corner lies farther from its centre than the root of three times that sum.
    const Vector3 aside = glm::cross(TransformPoint(toWorld, bounds.center) - ray.origin, ray.direction);
    // The length of `aside` is the distance from the box's centre to the ray's whole line, so a
    // box behind the ray passes and is left to the exact test. Extents of 0.5 on unit axes sum to
    // 0.75, which lets through lines within 1.5 of the centre.
    return glm::dot(aside, aside) <= 3 * squaredEdges;
}
} // namespace

void Collider::Describe(Registry& types)
{
    types.Class<Collider, PhysicsCollider>("Collider");
    types.Struct<RaycastHit>("RaycastHit")
        .Field("collider", &RaycastHit::collider)
        .Field("point", &RaycastHit::point)
        .Field("normal", &RaycastHit::normal)
        .Field("distance", &RaycastHit::distance)
        .Field("textureCoord", &RaycastHit::textureCoord);
}

PhysicsSpace& Collider::Space() const
{
    return State<Space3D>();
}

void BoxCollider::Describe(Registry& types)
{
    types.Class<BoxCollider, Collider>("BoxCollider")
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

std::optional<RaycastHit> BoxCollider::Raycast(const Ray& ray)
{
    // Face by face in world space: a flat box, or an axis scaled to nothing, leaves no inverse to take the ray through.
    const Matrix& toWorld = GetTransform().LocalToWorld();
    if (!PassesNear(ray, toWorld, {center, size}))
        return std::nullopt;

    const auto half = [&](int axis) { return Precise(toWorld[axis % 3]) * (size[axis % 3] / 2.0); };
    const Precise middle = TransformPoint(toWorld, center);
    for (int axis = 0; axis < 3; ++axis)
    {
        const Precise out = half(axis), u = half(axis + 1), v = half(axis + 2), normal = glm::cross(u, v);
        // True when the face at `middle + out` looks along the ray, which can then enter only by
        // the opposite one. As `out` is measured against the same normal, a mirrored axis or a
        // negative size does not upset the choice. For a box of size 2 at the origin and a ray
        // from (0, 0, 5) along (0, 0, -1), the third axis takes the face at z = 1, hit at distance
        // 4.
        const bool facesAway = glm::dot(out, normal) * glm::dot(Precise(ray.direction), normal) > 0;
        const std::optional<Crossing> face = Cross(ray, facesAway ? middle - out : middle + out, u, v);
        // The edges run from the face's centre and are half its size, so it spans -1 to 1. A
        // convex box is entered through one face, so the first match is the nearest; from inside,
        // the faces tried lie behind the ray.
        if (face && std::abs(face->u) <= 1 + Seam && std::abs(face->v) <= 1 + Seam)
            return face->ToHit(*this, ray);
    }
    return std::nullopt;
}

std::size_t BoxCollider::ShapeHash() const
{
    const Vector3 values[] = {center, size};
    return HashOf(std::as_bytes(std::span(values)));
}

void MeshCollider::Describe(Registry& types)
{
    types.Class<MeshCollider, Collider>("MeshCollider")
        .Field("sharedMesh", &MeshCollider::sharedMesh)
        .Field("convex", &MeshCollider::convex);
}

void MeshCollider::OnCreate()
{
    if (const Ref<MeshFilter> filter = GetComponent<MeshFilter>(); filter && !sharedMesh)
        sharedMesh = filter->sharedMesh;
}

std::optional<RaycastHit> MeshCollider::Raycast(const Ray& ray)
{
    const Matrix& toWorld = GetTransform().LocalToWorld();
    if (!sharedMesh || !PassesNear(ray, toWorld, sharedMesh->GetBounds()))
        return std::nullopt;

    const std::vector<Vertex>& vertices = sharedMesh->Vertices();
    const std::vector<int>& indexes = sharedMesh->Triangles();
    const auto place = [&](const Vertex& vertex) { return Precise(TransformPoint(toWorld, vertex.position)); };

    std::optional<RaycastHit> nearest;
    // Triangles come in no order of distance, so none can be skipped. Indexes left over after the
    // last full three are ignored.
    for (std::size_t i = 0; i + 2 < indexes.size(); i += 3)
    {
        const Vertex &a = vertices[indexes[i]], &b = vertices[indexes[i + 1]], &c = vertices[indexes[i + 2]];
        const Precise corner = place(a);
        const std::optional<Crossing> face = Cross(ray, corner, place(b) - corner, place(c) - corner);
        // The edges span a parallelogram, and the limit on the sum keeps the half that is the
        // triangle.
        const bool inside = face && face->u >= -Seam && face->v >= -Seam && face->u + face->v <= 1 + Seam;
        if (inside && (!nearest || face->distance < nearest->distance))
        {
            nearest = face->ToHit(*this, ray);
            // `u` and `v` weigh the second and third corners: with coordinates (0, 0), (1, 0) and
            // (0, 1), a hit at 0.25 and 0.5 gets (0.25, 0.5).
            nearest->textureCoord =
                a.uv + (b.uv - a.uv) * static_cast<float>(face->u) + (c.uv - a.uv) * static_cast<float>(face->v);
        }
    }
    return nearest;
}

std::size_t MeshCollider::ShapeHash() const
{
    // The version tells apart two states of one mesh at the same address. Widening all values to
    // one type leaves no padding bytes in what is hashed.
    const std::uintptr_t values[] = {reinterpret_cast<std::uintptr_t>(sharedMesh.Get()),
                                     sharedMesh ? sharedMesh->Version() : 0, convex};
    return HashOf(std::as_bytes(std::span(values)));
}
