/*
 * Casts rays through all enabled colliders of the 3D or the 2D space and exposes that, with each
 * space's gravity, to the type registry. Both kinds share one path: normalize the direction,
 * collect one hit per collider within the mask and the distance, then sort. The single-hit casts
 * take the front of that sorted list, so they cost as much as the full ones.
 */
#include "platform/physics/physics.h"

#include "platform/physics/simulation/physics_space.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
// The cast to `ColliderType` is unchecked. It holds because a collider adds itself to the space
// that its own `Space()` names, so the 3D space lists only `Collider` and the 2D space only
// `Collider2D`. The layer mask is tested first, which spares masked colliders the geometry.
template <class ColliderType, class Hit, class... RayParts>
std::vector<Hit> CollectHits(const PhysicsSpace& space, float distance, int layerMask, const RayParts&... ray)
{
    std::vector<Hit> hits;
    for (PhysicsCollider* collider : space.Colliders())
        if (layerMask & Layers::MaskOf(collider->Owner().Layer()))
            if (auto hit = static_cast<ColliderType*>(collider)->Raycast(ray...); hit && hit->distance <= distance)
                hits.push_back(std::move(*hit));
    return hits;
}

// Gives the nearest hit only if `hits` is already sorted.
template <class Hit>
std::optional<Hit> FirstOf(const std::vector<Hit>& hits)
{
    return hits.empty() ? std::nullopt : std::optional(hits.front());
}

template <class Space, class Vector>
void DescribeGravity(TypeBuilder<void>& type)
{
    type.StaticProperty(
        "gravity", [] { return Vector(State<Space>().gravity); },
        [](Vector value) {
            // Writes only as many axes as `Vector` has: setting the 2D gravity changes x and y and
            // leaves z alone.
            for (int axis = 0; axis < Vector::length(); ++axis)
                State<Space>().gravity[axis] = value[axis];
        });
}
} // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float distance, int layerMask)
{
    return FirstOf(RaycastAll(ray, distance, layerMask));
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float distance, int layerMask)
{
    // With length 1, `distance` is in world units: a direction of (0, 0, 10) still reports a face
    // 4 units away as 4, not 0.4.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    auto hits = CollectHits<Collider, RaycastHit>(State<Space3D>(), distance, layerMask, unit);
    // A stable sort keeps equally near hits in the order in which the space lists them.
    std::stable_sort(hits.begin(), hits.end(), [](const auto& a, const auto& b) { return a.distance < b.distance; });
    return hits;
}

void Physics::Describe(Registry& types)
{
    TypeBuilder<void> type = types.Statics("Physics");
    DescribeGravity<Space3D, Vector3>(type);
    // The defaults stand for the last two parameters, `distance` and `layerMask`, of the function
    // named just before.
    type.Constant("DefaultLayers", DefaultLayers)
        .Static("Raycast", Raycast)
        .Defaults(double{Unlimited}, DefaultLayers)
        .Static("RaycastAll", RaycastAll)
        .Defaults(double{Unlimited}, DefaultLayers);
}

std::optional<RaycastHit2D> Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask)
{
    return FirstOf(RaycastAll(origin, direction, distance, layerMask));
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, int layerMask)
{
    auto hits =
        CollectHits<Collider2D, RaycastHit2D>(State<Space2D>(), distance, layerMask, origin, Normalized(direction));
    // Pairs compare by distance first and by z only on a tie. Ties are common here, because every
    // collider that contains the origin reports distance 0.
    const auto rank = [](const RaycastHit2D& hit) {
        return std::pair(hit.distance, hit.collider->GetTransform().Position().z);
    };
    std::stable_sort(hits.begin(), hits.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return hits;
}

void Physics2D::Describe(Registry& types)
{
    TypeBuilder<void> type = types.Statics("Physics2D");
    DescribeGravity<Space2D, Vector2>(type);
    type.Static("Raycast", Raycast)
        .Defaults(double{Physics::Unlimited}, Physics::DefaultLayers)
        .Static("RaycastAll", RaycastAll)
        .Defaults(double{Physics::Unlimited}, Physics::DefaultLayers);
}
