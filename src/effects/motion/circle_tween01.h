#pragma once

#include "effects/effect.h"

/// Moves its object on a circle or an ellipse around where it was created, one physics step at a time.
class CircleTween01 final : public Effect
{
public:
    static void Describe(Registry& types);

    void StartUpdate() { m_updateOpen = true; }

    /// The next start is from phase 0. `resetOldPosition` also puts the object on the centre.
    void Stop(bool resetOldPosition);

    bool m_updateOpen = true;
    bool m_isCircle = true;
    float m_radius = 10;
    float m_width = 10, m_height = 10; ///< The radii of the ellipse.
    float m_speedScale = 10;           ///< At 10, a lap takes about 1.1 seconds.
    bool m_antiClockwise = false;

private:
    void SuperAwake() override { m_oldPosition = GetTransform().LocalPosition(); }
    void OnPhysicsStep() override;

    Vector3 m_oldPosition;
    float m_angle = 0;
};
