/*
 * Each frame, places an object at its own start plus the scaled way another object has gone since
 * the baseline. ReloadPostion records both baselines, and SuperUpdate feeds them to GetOnePosition
 * axis by axis. Positions are computed afresh instead of added up, so while there is an object to
 * follow, a local position set elsewhere is overwritten unless ReloadPostion is called after it.
 */
#include "components/touch/follow_moving.h"

#include "platform/reflect/registry.h"

void FollowMoving01::Describe(Registry& types)
{
    using T = FollowMoving01;
    types.Class<T, Component>("FollowMoving01")
        .Field("m_followObject", &T::m_followObject)
        .Field("m_followScale", &T::m_followScale)
        .Field("m_maxX", &T::m_maxX)
        .Field("m_maxPositionX", &T::m_maxPositionX)
        .Field("m_maxY", &T::m_maxY)
        .Field("m_maxPositionY", &T::m_maxPositionY)
        .Field("m_maxZ", &T::m_maxZ)
        .Field("m_maxPositionZ", &T::m_maxPositionZ)
        .Field("m_startPosition", &T::m_startPosition)
        .Field("m_followObjectStartPosition", &T::m_followObjectStartPosition)
        .Method("ReloadPostion", &T::ReloadPostion)
        .Method("GetOnePosition", &T::GetOnePosition);
}

// Without a followed object its old baseline stays, so assigning one later calls for another
// ReloadPostion.
void FollowMoving01::ReloadPostion()
{
    if (m_followObject)
        m_followObjectStartPosition = m_followObject->GetTransform().LocalPosition();
    m_startPosition = GetTransform().LocalPosition();
}

float FollowMoving01::GetOnePosition(float start, float m_followStart, float m_followCur, float scale, bool max,
                                     Vector2 maxPostion) const
{
    // An axis that is not followed stays at its start, even outside the range.
    if (scale == 0)
        return start;

    // From start 10, a followed move from 0 to 50 at scale 0.5 gives 35; the range (30, 0) then
    // limits it to 30.
    const float position = start + (m_followCur - m_followStart) * scale;
    return max ? glm::clamp(position, std::min(maxPostion.x, maxPostion.y), std::max(maxPostion.x, maxPostion.y))
               : position;
}

void FollowMoving01::SuperUpdate()
{
    if (!m_followObject)
        return;

    const Vector3 followed = m_followObject->GetTransform().LocalPosition();
    const auto along = [&](int axis, bool max, Vector2 range) {
        return GetOnePosition(m_startPosition[axis], m_followObjectStartPosition[axis], followed[axis],
                              m_followScale[axis], max, range);
    };
    GetTransform().SetLocalPosition(
        {along(0, m_maxX, m_maxPositionX), along(1, m_maxY, m_maxPositionY), along(2, m_maxZ, m_maxPositionZ)});
}
