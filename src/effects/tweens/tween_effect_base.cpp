/*
 * Plays a subclass's tween by itself in SuperStart if m_autoPlay is set, and stops by the object's
 * id, so a subclass has to give its tweens that id.
 */
#include "effects/tweens/tween_effect_base.h"

#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

void TweenEffectBase::Describe(Registry& types)
{
    WithFinishEvents(types.Class<TweenEffectBase, Component>("TweenEffectBase", Scripts::Hidden))
        .Field("m_autoPlay", &TweenEffectBase::m_autoPlay)
        .Message("PlayTween", &TweenEffectBase::PlayTween)
        .Message("StopAllTween", &TweenEffectBase::StopAllTween);
}

void TweenEffectBase::StopAllTween()
{
    Tweens::Kill(Owner());
}

void TweenEffectBase::SuperStart()
{
    if (m_autoPlay)
        PlayTween();
}
