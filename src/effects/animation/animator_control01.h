#pragma once

#include "effects/animation/animator_control_base.h"

/// Plays a state a number of times, then freezes on the first clip's first pose.
///
/// A handler that takes `OnOncePlayFinish` freezes it at the state's end instead, where it counts a play and raises the
/// event in every frame until something moves the animator on.
class AnimatorControl01 final : public AnimatorControlBase
{
public:
    static void Describe(Registry& types);

    int m_loopTime = 1;

private:
    void SuperUpdate() override;

    int m_curTime = 0; ///< Never reset, so each later start is good for one play.
};
