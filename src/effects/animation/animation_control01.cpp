/*
 * Keeps a cycle going from the end of one play to the next. `PlayAnimation` draws the number of
 * plays and starts the first; `SuperOnOncePlayFinish` counts each end and either plays again or
 * schedules `PlayAnimation` after a pause. Stopping has to cancel that scheduled call too, or the
 * cycle would resume by itself.
 */
#include "effects/animation/animation_control01.h"

#include "effects/random_ranges.h"
#include "platform/reflect/registry.h"

namespace
{
// Delayed calls find the method by this name, so the registered message and `CallLater` must use
// the same one.
constexpr std::string_view BurstMethod = "PlayAnimation";
}

void AnimationControl01::Describe(Registry& types)
{
    using Control = AnimationControl01;
    types.Class<Control, AnimationControlBase>("AnimationControl01", Scripts::Hidden)
        .Field("m_playInterval", &Control::m_playInterval)
        .Field("m_randomPlayInterval", &Control::m_randomPlayInterval)
        .Field("m_playLoops", &Control::m_playLoops)
        .Field("m_randomPlayLoops", &Control::m_randomPlayLoops)
        .Field("m_firstRandomTimePlay", &Control::m_firstRandomTimePlay)
        .Field("m_fristRandomPlayInterval", &Control::m_fristRandomPlayInterval)
        .Message(BurstMethod, &Control::PlayAnimation);
}

float AnimationControl01::GetPlayInterval() const
{
    return PickSeconds(m_playInterval, m_randomPlayInterval);
}

void AnimationControl01::PlayAnimation()
{
    m_loopsCounts = PickCount(m_playLoops, m_randomPlayLoops);
    m_currentLoopsCounts = 0;
    StartAnimation("");
}

void AnimationControl01::StopAnimation(std::string_view name)
{
    CancelCalls();
    AnimationControlBase::StopAnimation(name);
}

bool AnimationControl01::SuperOnOncePlayFinish()
{
    // Rewinds and disables the clip, so that it rests on its first pose during a pause.
    ResetInit("", false);
    // With a count of 2, the first end gives 1 < 2 and plays again, and the second gives 2 < 2 and
    // pauses. A count of 0 still means one play, as that play has already happened.
    if (++m_currentLoopsCounts < m_loopsCounts)
        StartAnimation("");
    else
        CallLater(BurstMethod, GetPlayInterval());
    return AnimationControlBase::SuperOnOncePlayFinish();
}

void AnimationControl01::SuperStart()
{
    // The base class starts a play without drawing a count, so `m_loopsCounts` is still 0 and the
    // first end leads straight to a pause.
    if (!m_activePlay || !m_firstRandomTimePlay)
        return AnimationControlBase::SuperStart();

    CancelCalls();
    CallLater(BurstMethod, GetRandomFloatNumber(m_fristRandomPlayInterval));
}
