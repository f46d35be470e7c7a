/*
 * Fades the object between a resting alpha and its opposite with an endless tween. `StartBlink`
 * sets the resting alpha and starts the tween, on the first frame if `m_autoStart` is set, and
 * `StopBlink` kills it through the object it belongs to.
 */
#include "effects/animation/eye_blink.h"

#include "core/widgets/blinks.h"
#include "core/widgets/widget_shortcuts.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

void EyeBlink::Describe(Registry& types)
{
    types.Enum<BlinkCate>("EyeBlink.BlinkCate",
                          {{"blinkClose", BlinkCate::blinkClose}, {"blinkOpen", BlinkCate::blinkOpen}});

    types.Class<EyeBlink, Component>("EyeBlink")
        .Field("blinkCate", &EyeBlink::blinkCate)
        .Field("m_intervalMin", &EyeBlink::m_intervalMin)
        .Field("m_intervalMax", &EyeBlink::m_intervalMax)
        .Field("m_tweenMin", &EyeBlink::m_tweenMin)
        .Field("m_tweenMax", &EyeBlink::m_tweenMax)
        .Field("m_autoStart", &EyeBlink::m_autoStart)
        .Method("StartBlink", &EyeBlink::StartBlink)
        .Method("StopBlink", &EyeBlink::StopBlink);
}

void EyeBlink::StartBlink()
{
    Owner().SetActive(true);
    // Any other value leaves the object active but without a blink.
    if (blinkCate != BlinkCate::blinkClose && blinkCate != BlinkCate::blinkOpen)
        return;

    // Open eyes rest at 1 and blink to 1 - 1 = 0; closed eyes rest at 0 and blink to 1.
    const float atRest = blinkCate == BlinkCate::blinkOpen ? 1 : 0;
    GameUtils::SetAlpha(Owner(), atRest);
    GameShared::DoTweenVisibleAlpha2nd(Owner(), New<GameUtils::NumberRange>(m_intervalMin, m_intervalMax),
                                       New<GameUtils::NumberRange>(m_tweenMin, m_tweenMax), 1 - atRest, atRest,
                                       Tween::Endless);
}

void EyeBlink::StopBlink()
{
    // Nothing here puts the alpha back to rest; the next `StartBlink` does.
    Tweens::Kill(Owner());
}

void EyeBlink::OnFirstFrame()
{
    if (m_autoStart)
        StartBlink();
}
