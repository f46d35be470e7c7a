/*
 * Runs the waiting half of an endless cycle: StartTween picks a delay and schedules the subclass's
 * play method, which has to lead back to StartTween once its fades are done.
 */
#include "effects/tweens/alpha_cycle.h"

#include "effects/random_ranges.h"
#include "platform/reflect/registry.h"

void AlphaCycle::Describe(Registry& types)
{
    types.Class<AlphaCycle, Component>("AlphaCycle", Scripts::Hidden)
        .Field("m_alphaChangeInterval", &AlphaCycle::m_alphaChangeInterval)
        .Field("m_randomAlphaChangeInterval", &AlphaCycle::m_randomAlphaChangeInterval)
        .Field("m_alphaChangeTime", &AlphaCycle::m_alphaChangeTime)
        .Field("m_randomAlphaChangeTime", &AlphaCycle::m_randomAlphaChangeTime)
        .Field("m_autoStart", &AlphaCycle::m_autoStart)
        .Method("StartTween", &AlphaCycle::StartTween)
        .Method("GetRandomFloatNumber", [](AlphaCycle&, Vector2 range) { return GetRandomFloatNumber(range); })
        .Method("GetRandomIntNumber", [](AlphaCycle&, Vector2 range) { return GetRandomIntNumber(range); });
}

void AlphaCycle::StartTween()
{
    // Goes by name, because this class has no such method itself; each subclass registers its own
    // under it. By default the delay is picked from the range 3 to 8.
    CallLater(PlayMethod, PickSeconds(m_alphaChangeInterval, m_randomAlphaChangeInterval));
}

void AlphaCycle::SuperStart()
{
    if (m_autoStart)
        StartTween();
}

float AlphaCycle::PickFadeTime() const
{
    return PickSeconds(m_alphaChangeTime, m_randomAlphaChangeTime);
}
