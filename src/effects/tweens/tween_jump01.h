#pragma once

#include "effects/tweens/tween_effect_base.h"
#include "platform/tween/ease.h"

/// Jumps to a point or onto an object, and raises `OnAllPlayFinish` when it has landed.
class TweenJump01 final : public TweenEffectBase
{
public:
    static void Describe(Registry& types);

    void PlayTween() override;

    Vector3 m_endValue;
    Ref<SceneObject> m_endGameObject; ///< Gives `m_endValue` anew at each play.
    float m_jumpPower = 250;          ///< The height of a hop.
    int m_numJumps = 1;
    float m_duration = 1.25f;
    bool m_snapping = true; ///< To whole units.
    Ease m_ease = Ease::InOutSine;
    bool m_useWorld = false;
};
