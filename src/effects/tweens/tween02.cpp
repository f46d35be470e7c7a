/*
 * Alternates between a wait and a flicker of one widget. The inherited StartTween waits and calls
 * PlayTween, which loops a fade; its completion goes to FinishFlicker, which brings back the
 * default alpha and starts the next wait.
 */
#include "effects/tweens/tween02.h"

#include "effects/random_ranges.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/widget.h"

void Tween02::Describe(Registry& types)
{
    types.Class<Tween02, AlphaCycle>("Tween02")
        .Field("m_defaultAlpha", &Tween02::m_defaultAlpha)
        .Field("m_TweenAlpha", &Tween02::m_TweenAlpha)
        .Field("m_alphaChangeLoops", &Tween02::m_alphaChangeLoops)
        .Field("m_randomAlphaChangeLoops", &Tween02::m_randomAlphaChangeLoops)
        .Field("m_alphaChangeLoopsType", &Tween02::m_alphaChangeLoopsType)
        .Field("m_finishTweenToDefault", &Tween02::m_finishTweenToDefault)
        .Method(PlayMethod, &Tween02::PlayTween)
        .Method("StopAllTween", &Tween02::StopAllTween);
}

void Tween02::PlayTween()
{
    const float seconds = PickFadeTime();
    const int flickers = PickCount(m_alphaChangeLoops, m_randomAlphaChangeLoops);
    const Ref<Widget> widget = GetComponent<Widget>();
    if (!widget)
        return;

    // A yoyo lap goes one way only, so 2 flickers take 4 laps. Doubling as a floating-point number
    // and saturating keeps a huge count from overflowing.
    const int laps = m_alphaChangeLoopsType == LoopType::Yoyo ? SaturateToInt(2.0 * flickers) : flickers;
    Fade(*widget, m_TweenAlpha, seconds).SetLoops(laps, m_alphaChangeLoopsType).OnComplete([this, widget, seconds] {
        FinishFlicker(*widget, seconds);
    });
}

void Tween02::StopAllTween()
{
    // The cycle may be fading or waiting, so both have to end; a call left pending would start it
    // again.
    Tweens::Kill(Owner());
    CancelCalls();
}

Tween& Tween02::Fade(Widget& widget, float alpha, float seconds)
{
    return Tweens::FadeColor(widget, alpha, seconds).SetId(Owner()).EndWith(this);
}

void Tween02::FinishFlicker(Widget& widget, float seconds)
{
    if (m_finishTweenToDefault)
    {
        Fade(widget, m_defaultAlpha, seconds).OnComplete({this, &Tween02::StartTween});
        return;
    }
    widget.SetColor({1, 1, 1, m_defaultAlpha});
    StartTween();
}
