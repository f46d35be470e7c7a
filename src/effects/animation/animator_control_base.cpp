/*
 * Runs an animator by setting its speed to `m_playSpeed` or to 0. `SuperAwake` must come first: it
 * finds the animator, freezes it and notes the clip on show, whose name `ResetInit` uses for an
 * empty name. The first frame then starts it if `m_activePlay` is set.
 */
#include "effects/animation/animator_control_base.h"

#include "platform/reflect/registry.h"

void AnimatorControlBase::Describe(Registry& types)
{
    types.Class<ControlAttribute>("AnimatorControlBase.ControlAttribute")
        .Constructor()
        .Field("stateName", &ControlAttribute::stateName)
        .Field("delay", &ControlAttribute::delay);

    using Control = AnimatorControlBase;
    WithFinishEvents(types.Class<Control, Component>("AnimatorControlBase"))
        .Event("OnStatePlayFinish", &Control::OnStatePlayFinish)
        .Field("m_animator", &Control::m_animator, Scripts::Hidden)
        .Field("m_playSpeed", &Control::m_playSpeed)
        .Field("m_stateName", &Control::m_stateName)
        .Field("m_activePlay", &Control::m_activePlay)
        .Field("m_control", &Control::m_control)
        .Method("StartAnimator", &Control::StartAnimator)
        .Method("StopAnimator", &Control::StopAnimator)
        .Method("ResetInit", &Control::ResetInit)
        .Method("SuperStatePlayFinish", &Control::SuperStatePlayFinish);
}

bool AnimatorControlBase::StartAnimator()
{
    if (!m_animator)
        return false;
    // The speed is copied at each start, so a later change to `m_playSpeed` shows only after the
    // next one.
    m_animator->speed = m_playSpeed;
    return true;
}

void AnimatorControlBase::StopAnimator()
{
    if (m_animator)
        m_animator->speed = 0;
}

void AnimatorControlBase::ResetInit(std::string_view clipName, int layer, float normalizedTime)
{
    if (!m_animator)
        return;
    m_animator->Play(clipName.empty() ? m_fristAnimationName : clipName, layer, normalizedTime);
    // Advancing by zero applies the new pose now without moving time on.
    m_animator->Advance(0);
}

void AnimatorControlBase::SuperAwake()
{
    if (!m_animator)
        m_animator = GetComponent<Animator>();
    if (!m_animator)
        return;

    m_animator->speed = 0;
    m_fristAnimationName = m_animator->CurrentClip()->Name();
    // A name that was set beforehand is kept.
    if (m_stateName.empty())
        m_stateName = m_fristAnimationName;
}

void AnimatorControlBase::OnFirstFrame()
{
    // The derived class's start comes first, so whatever it sets, such as `m_playSpeed`, counts
    // for the start below.
    SuperStart();
    if (m_activePlay)
        StartAnimator();
}
