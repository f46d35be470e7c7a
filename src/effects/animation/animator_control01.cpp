/*
 * Checks in each frame whether the state has reached its end, then counts the play and replays,
 * finishes or freezes.
 */
#include "effects/animation/animator_control01.h"

#include "platform/reflect/registry.h"

void AnimatorControl01::Describe(Registry& types)
{
    types.Class<AnimatorControl01, AnimatorControlBase>("AnimatorControl01")
        .Field("m_loopTime", &AnimatorControl01::m_loopTime);
}

void AnimatorControl01::SuperUpdate()
{
    if (!m_animator || m_animator->NormalizedTime() < 1)
        return;

    ++m_curTime;
    const bool taken = SuperOnOncePlayFinish();
    // The handlers may have cleared `m_animator`, so it is tested again.
    if (taken || !m_animator)
        return StopAnimator();

    // With `m_loopTime` 3, the first two ends replay and the third finishes.
    if (m_curTime < m_loopTime)
    {
        m_animator->Play(m_stateName);
        return;
    }

    SuperOnAllPlayFinish();
    ResetInit("", 0, 0);
    StopAnimator();
}
