/*
 * Registers the finish event together with the method that raises it, so a scene can call one and
 * scripts hear the other.
 */
#include "effects/tweens/tweener_event_delegate.h"

#include "platform/reflect/registry.h"

void TweenerEventDelegate::Describe(Registry& types)
{
    types.Class<TweenerEventDelegate, Component>("TweenerEventDelegate")
        .Event("OnTweenerFinished", &TweenerEventDelegate::OnTweenerFinished)
        .Method("OnPlayedFinished", &TweenerEventDelegate::OnPlayedFinished);
}
