#pragma once

#include "effects/effect.h"

/// The base of the tweens that scenes set up to play once. Their id is the scene object.
class TweenEffectBase : public PlayingEffect<TweenEffectBase>
{
public:
    static void Describe(Registry& types);

    virtual void PlayTween() {}
    virtual void StopAllTween();

    bool m_autoPlay = false; ///< At the first frame.

protected:
    void SuperStart() override;
};
