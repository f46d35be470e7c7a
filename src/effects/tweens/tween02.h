#pragma once

#include "effects/tweens/alpha_cycle.h"
#include "platform/tween/tween.h"

class Widget;

/// Makes the object's widget flicker now and then. Without a widget the cycle ends.
class Tween02 final : public AlphaCycle
{
public:
    static void Describe(Registry& types);

    void PlayTween();
    void StopAllTween();

    float m_defaultAlpha = 1; ///< After a flicker.
    float m_TweenAlpha = 0;
    Vector2 m_alphaChangeLoops{1, 2}; ///< With `Yoyo`, there and back counts as one.
    bool m_randomAlphaChangeLoops = true;
    LoopType m_alphaChangeLoopsType = LoopType::Yoyo;

    /// Fades to the default alpha afterwards. Otherwise that is set at once, and the colour becomes white.
    bool m_finishTweenToDefault = false;

private:
    Tween& Fade(Widget& widget, float alpha, float seconds);
    void FinishFlicker(Widget& widget, float seconds);
};
