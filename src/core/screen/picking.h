#pragma once

#include "platform/scene/scene_object.h"

namespace GameUtils
{
/// The spacing of the probes when a pick is given none.
inline constexpr float s_raycastDiffusionLength = 100;

/// Ranks the candidates of one pick: more hits win, then the nearer centre, then chance.
class RaycastHitInfo final : public Object
{
public:
    /// A candidate without hits is ignored.
    void SetNew(const Ref<SceneObject>& obj, int hitNumber, float centerDistance);

    /// Null when there is no candidate.
    Ref<SceneObject> GetRaycastHitBest();

    // The best so far, and those that tie with it.
    Ref<SceneObject> m_object;
    int m_hitNumber = 0;
    float m_centerDistance = 0;
    std::vector<Ref<SceneObject>> m_equalToList;
};

/// Refills `list` with the centre, left, right, up, down and the four corners. A distance of 0 leaves out its axis.
void Get9Position2D(Vector3 center, Vector3 distance, std::vector<Vector3>& list);
void Get9Position2D(Vector3 center, float length, float height, std::vector<Vector3>& list);

/// The candidate that lies best under nine probes around `viewTo`, spaced in its own space; null when none is hit.
/// `ignoreToRay` leaves `viewTo` itself out.
Ref<SceneObject> UtilRaycastHitBest2D(const std::vector<Ref<SceneObject>>& list, const Ref<SceneObject>& viewTo,
                                      float width, float height, bool ignoreToRay);
} // namespace GameUtils

void DescribePicking(Registry& types);
