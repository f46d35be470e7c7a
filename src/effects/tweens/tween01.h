#pragma once

#include "effects/effect.h"
#include "platform/tween/tweens.h"

/// A wobble of the local x, the local y and the angle about z, each on its own. A channel swings between the two ends
/// of its range, which are offsets from where the object was created; its time is that of one swing, and its interval
/// a pause after every two.
class Tween01 final : public Effect
{
public:
    static void Describe(Registry& types);

    /// The end of its range at which a channel starts.
    enum class StartOffset
    {
        None,
        X,
        Y,
        Rand,
    };

    void StartTween();

    /// `reset` also puts the object back as it was created.
    void StopAllTween(bool reset);

    /// `number` plus the chosen end. With `isZ`, the rotation remembers which end that was.
    float GetStartOffset(float number, float x, float y, StartOffset offset, bool isZ);

    bool m_XMoveOpen = true;
    Vector2 m_XRange{1.5f, 0};
    float m_XTime = 0.1f;
    Ease m_XEase = Ease::InOutSine;
    StartOffset m_XstartOffset = StartOffset::X;
    int m_XLoopTime = Tween::Endless;
    LoopType m_XLoopType = LoopType::Yoyo;
    float m_XInterval = 0;

    bool m_YMoveOpen = true;
    Vector2 m_YRange{0.5f, 0};
    float m_YTime = 0.1f;
    Ease m_YEase = Ease::InOutSine;
    StartOffset m_YstartOffset = StartOffset::X;
    int m_YLoopTime = Tween::Endless;
    LoopType m_YLoopType = LoopType::Yoyo;
    float m_YInterval = 0;

    bool m_ZRotationOpen = true;
    Vector2 m_ZRange{0.5f, 0};
    float m_ZTime = 0.1f;
    Ease m_ZEase = Ease::InOutSine;
    StartOffset m_ZstartOffset = StartOffset::X;
    int m_ZLoopTime = Tween::Endless;
    RotateMode m_ZRotationModel = RotateMode::LocalAxisAdd;
    LoopType m_ZLoopType = LoopType::Yoyo;
    float m_ZInterval = 0;

private:
    void SuperAwake() override;
    void SuperStart() override { StartTween(); }

    /// Loops the tweens that `swing` makes of the two values.
    template <class Swing>
    void Loop(Swing swing, Vector2 values, Ease ease, float interval, int loops, LoopType loopType);

    Vector3 m_OldPostion, m_OldEulerAngles;
    StartOffset m_ZOffset = StartOffset::X;
};
