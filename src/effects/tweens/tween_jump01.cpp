/*
 * Plays one jump tween toward a stored point or an object's place, in world or local coordinates,
 * and reports its completion to the base class.
 */
#include "effects/tweens/tween_jump01.h"

#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"

void TweenJump01::Describe(Registry& types)
{
    types.Class<TweenJump01, TweenEffectBase>("TweenJump01", Scripts::Hidden)
        .Field("m_endValue", &TweenJump01::m_endValue)
        .Field("m_endGameObject", &TweenJump01::m_endGameObject)
        .Field("m_jumpPower", &TweenJump01::m_jumpPower)
        .Field("m_numJumps", &TweenJump01::m_numJumps)
        .Field("m_duration", &TweenJump01::m_duration)
        .Field("m_snapping", &TweenJump01::m_snapping)
        .Field("m_ease", &TweenJump01::m_ease)
        .Field("m_useWorld", &TweenJump01::m_useWorld);
}

void TweenJump01::PlayTween()
{
    if (m_endGameObject)
    {
        const Transform& end = m_endGameObject->GetTransform();
        // Read once per play, so the jump does not follow an object that moves meanwhile. A local
        // position counts from the end object's own parent, so it fits when both objects share
        // one.
        m_endValue = m_useWorld ? end.Position() : end.LocalPosition();
    }

    const auto jump = m_useWorld ? Tweens::Jump : Tweens::LocalJump;
    jump(GetTransform(), m_endValue, m_jumpPower, m_numJumps, m_duration, m_snapping)
        .SetEase(m_ease)
        .SetId(Owner())
        .EndWith(this)
        .OnComplete([this] { SuperOnAllPlayFinish(); });
}
