/*
 * Chooses from a list the object that lies best under another one on the screen.
 * `UtilRaycastHitBest2D` spreads up to nine probe points around `viewTo`, counts for each
 * candidate how many of them hit it, and reports the count to a `RaycastHitInfo`. That ranks by
 * hits, then by the smaller distance, and draws at random among full equals.
 */
#include "core/screen/picking.h"

#include "core/screen/hit_tests.h"
#include "platform/base/random.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace GameUtils
{
// For example, A with 5 hits at distance 2 gives way to B with 5 at 1.5; C with 5 at 1.5 joins B
// as an equal; D with 6 at 9 replaces both. Candidates without a hit are not ranked.
void RaycastHitInfo::SetNew(const Ref<SceneObject>& obj, int hitNumber, float centerDistance)
{
    if (!obj || hitNumber <= 0)
        return;

    const bool asManyHits = hitNumber == m_hitNumber;
    if (!m_object || hitNumber > m_hitNumber || (asManyHits && centerDistance < m_centerDistance))
    {
        m_object = obj;
        m_hitNumber = hitNumber;
        m_centerDistance = centerDistance;
        // The equals collected so far belonged to the old best and must not take part in the draw.
        m_equalToList.clear();
    }
    else if (asManyHits && centerDistance == m_centerDistance)
        m_equalToList.push_back(obj);
}

Ref<SceneObject> RaycastHitInfo::GetRaycastHitBest()
{
    if (!m_object)
        return nullptr;

    // The best one is kept apart from its equals until now, and joins them so that each can be
    // drawn. The upper bound of the draw is exclusive, and the list is not empty here.
    m_equalToList.push_back(m_object);
    return m_equalToList[Random::Range(0, static_cast<int>(m_equalToList.size()))];
}

void Get9Position2D(Vector3 center, Vector3 distance, std::vector<Vector3>& list)
{
    constexpr Vector2 Directions[] = {{0, 0}, {-1, 0}, {1, 0}, {0, 1}, {0, -1}, {-1, 1}, {1, 1}, {1, -1}, {-1, -1}};

    list.clear();
    // Leaves out directions along an axis without distance, which would repeat points and count
    // their hits twice. A distance of (10, 0, 0) around the origin gives x = 0, -10 and 10 instead
    // of nine points.
    for (const Vector2& direction : Directions)
        if ((direction.x == 0 || distance.x != 0) && (direction.y == 0 || distance.y != 0))
            list.push_back(center + Vector3(direction * Vector2(distance), 0));
}

void Get9Position2D(Vector3 center, float length, float height, std::vector<Vector3>& list)
{
    Get9Position2D(center, {length, height, 0}, list);
}

Ref<SceneObject> UtilRaycastHitBest2D(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& viewTo,
                                      float width, float height, bool ignoreToRay)
{
    if (!viewTo)
        return nullptr;

    const Transform& view = viewTo->GetTransform();
    // A width or height of zero or less stands for the default spacing.
    const auto spacing = [](float given) { return given > 0 ? given : s_raycastDiffusionLength; };
    std::vector<Vector3> probes;
    // The probes are laid around the origin because they are in the local space of `viewTo`;
    // `TransformPoint` below moves, turns and scales them with it.
    Get9Position2D({}, spacing(width), spacing(height), probes);

    RaycastHitInfo ranking;
    for (const Ref<SceneObject>& candidate : list)
    {
        if (!candidate || (ignoreToRay && candidate == viewTo))
            continue;

        const auto hits = std::ranges::count_if(
            probes, [&](Vector3 probe) { return RayCastHit2D(candidate, view.TransformPoint(probe)); });
        // The distance is taken between the two objects' positions and decides only between equal
        // counts. If no candidate is hit, the ranking stays empty and the result is null.
        ranking.SetNew(candidate, static_cast<int>(hits),
                       glm::distance(view.Position(), candidate->GetTransform().Position()));
    }
    return ranking.GetRaycastHitBest();
}
} // namespace GameUtils

void DescribePicking(Registry& types)
{
    using namespace GameUtils;
    using Info = RaycastHitInfo;

    // The constructor is registered so that scripts can run a ranking of their own with `SetNew`
    // and `GetRaycastHitBest`.
    types.Class<Info>("GameUtils.RaycastHitInfo")
        .Constructor<>()
        .Field("Object", &Info::m_object)
        .Field("HitNumber", &Info::m_hitNumber)
        .Field("CenterDistance", &Info::m_centerDistance)
        .Internal("m_equalToList", &Info::m_equalToList)
        .Method("SetNew", &Info::SetNew)
        .Method("GetRaycastHitBest", &Info::GetRaycastHitBest);

    types.Statics("GameUtils")
        .Constant("s_raycastDiffusionLength", s_raycastDiffusionLength)
        .Static("Get9Position2D", Overload<Vector3, float, float, std::vector<Vector3>&>(&Get9Position2D))
        .Static("Get9Position2D", Overload<Vector3, Vector3, std::vector<Vector3>&>(&Get9Position2D))
        .Static("UtilRaycastHitBest2D", &UtilRaycastHitBest2D);
}
