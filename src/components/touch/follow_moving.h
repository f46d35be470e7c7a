#pragma once

#include "platform/scene/scene_object.h"

/// Copies the local movement of another object, scaled and perhaps limited on each axis.
class FollowMoving01 : public Component
{
public:
    static void Describe(Registry& types);

    /// From now on, movement is counted from where the two objects are.
    void ReloadPostion();

    /// The rule for one axis. `maxPostion` is a range, its ends in either order.
    float GetOnePosition(float start, float m_followStart, float m_followCur, float scale, bool max,
                         Vector2 maxPostion) const;

    Ref<SceneObject> m_followObject;
    Vector3 m_followScale{1}; ///< 0 on an axis that is not followed.
    bool m_maxX = false, m_maxY = false, m_maxZ = false;
    Vector2 m_maxPositionX, m_maxPositionY, m_maxPositionZ;
    Vector3 m_startPosition, m_followObjectStartPosition;

protected:
    virtual void SuperAwake() { ReloadPostion(); }
    virtual void SuperStart() {}
    virtual void SuperUpdate();

private:
    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }
    void OnFrame() override { SuperUpdate(); }
};
