/*
 * Swings an object's local x, local y and z angle around the pose it was created with. SuperAwake
 * keeps that pose and moves each open channel to its starting end; StartTween then builds one
 * looping sequence per open channel, and StopAllTween ends them. The kept pose is the base of the
 * position ends and of the reset, so it must be taken before the start offsets are applied.
 */
#include "effects/tweens/tween01.h"

#include "core/maths/random_values.h"
#include "platform/reflect/registry.h"

namespace
{
/// The two ends in the order they are visited: one that it stands on already comes last.
Vector2 StopsOf(Vector2 ends, float current)
{
    // Created at 100 with a range of 1.5 to 0 and started at X, the object stands at 101.5, so the
    // stops become 100 and then 101.5. Without the exchange the first swing would go nowhere.
    return current == ends.x ? Vector2(ends.y, ends.x) : ends;
}
} // namespace

void Tween01::Describe(Registry& types)
{
    using enum StartOffset;
    types.Enum<StartOffset>("Tween01.StartOffset", {{"None", None}, {"X", X}, {"Y", Y}, {"Rand", Rand}});

    types.Class<Tween01, Component>("Tween01")
        .Field("m_XMoveOpen", &Tween01::m_XMoveOpen)
        .Field("m_XRange", &Tween01::m_XRange)
        .Field("m_XTime", &Tween01::m_XTime)
        .Field("m_XEase", &Tween01::m_XEase)
        .Field("m_XstartOffset", &Tween01::m_XstartOffset)
        .Field("m_XLoopTime", &Tween01::m_XLoopTime)
        .Field("m_XLoopType", &Tween01::m_XLoopType)
        .Field("m_XInterval", &Tween01::m_XInterval)
        .Field("m_YMoveOpen", &Tween01::m_YMoveOpen)
        .Field("m_YRange", &Tween01::m_YRange)
        .Field("m_YTime", &Tween01::m_YTime)
        .Field("m_YEase", &Tween01::m_YEase)
        .Field("m_YstartOffset", &Tween01::m_YstartOffset)
        .Field("m_YLoopTime", &Tween01::m_YLoopTime)
        .Field("m_YLoopType", &Tween01::m_YLoopType)
        .Field("m_YInterval", &Tween01::m_YInterval)
        .Field("m_ZRotationOpen", &Tween01::m_ZRotationOpen)
        .Field("m_ZRange", &Tween01::m_ZRange)
        .Field("m_ZTime", &Tween01::m_ZTime)
        .Field("m_ZEase", &Tween01::m_ZEase)
        .Field("m_ZstartOffset", &Tween01::m_ZstartOffset)
        .Field("m_ZLoopTime", &Tween01::m_ZLoopTime)
        .Field("m_ZRotationModel", &Tween01::m_ZRotationModel)
        .Field("m_ZLoopType", &Tween01::m_ZLoopType)
        .Field("m_ZInterval", &Tween01::m_ZInterval)
        .Method("StartTween", &Tween01::StartTween)
        .Method("StopAllTween", &Tween01::StopAllTween)
        .Method("GetStartOffset", &Tween01::GetStartOffset);
}

void Tween01::SuperAwake()
{
    Transform& transform = GetTransform();
    Vector3 position = m_OldPostion = transform.LocalPosition();
    Vector3 angles = m_OldEulerAngles = transform.LocalEulerAngles();

    if (m_XMoveOpen)
        position.x = GetStartOffset(position.x, m_XRange.x, m_XRange.y, m_XstartOffset, false);
    if (m_YMoveOpen)
        position.y = GetStartOffset(position.y, m_YRange.x, m_YRange.y, m_YstartOffset, false);
    transform.SetLocalPosition(position);

    if (m_ZRotationOpen)
    {
        angles.z = GetStartOffset(angles.z, m_ZRange.x, m_ZRange.y, m_ZstartOffset, true);
        transform.SetLocalEulerAngles(angles);
    }
}

template <class Swing>
void Tween01::Loop(Swing swing, Vector2 values, Ease ease, float interval, int loops, LoopType loopType)
{
    TweenSequence& sequence = Tweens::Sequence().Append(swing(values.x)).Append(swing(values.y));
    if (interval > 0)
        sequence.AppendInterval(interval);
    // The ease is set on the sequence as a whole, not on the single swings. The id is the object,
    // which is what StopAllTween kills by.
    sequence.SetEase(ease).SetLoops(loops, loopType).SetId(Owner()).EndWith(this);
}

void Tween01::StartTween()
{
    Transform& transform = GetTransform();
    const Vector3 position = transform.LocalPosition();

    if (m_XMoveOpen)
    {
        // Captures by reference, which holds because Loop calls it before this method returns.
        const auto swing = [&](float to) -> Tween& { return Tweens::LocalMoveX(transform, to, m_XTime); };
        Loop(swing, StopsOf(m_OldPostion.x + m_XRange, position.x), m_XEase, m_XInterval, m_XLoopTime, m_XLoopType);
    }
    if (m_YMoveOpen)
    {
        const auto swing = [&](float to) -> Tween& { return Tweens::LocalMoveY(transform, to, m_YTime); };
        Loop(swing, StopsOf(m_OldPostion.y + m_YRange, position.y), m_YEase, m_YInterval, m_YLoopTime, m_YLoopType);
    }
    if (m_ZRotationOpen)
    {
        const auto swing = [&](float by) -> Tween& {
            return Tweens::BlendableLocalRotateBy(transform, {0, 0, by}, m_ZTime, m_ZRotationModel);
        };
        // These are amounts to turn by, not angles to reach, so the second swing undoes the first.
        // Started at X with a range of 0.5 to 0, the angle is 0.5 ahead and turns by -0.5, then by
        // 0.5; started at Y it turns by 0.5 first.
        const float turn = m_ZOffset == StartOffset::Y ? m_ZRange.x - m_ZRange.y : m_ZRange.y - m_ZRange.x;
        Loop(swing, {turn, -turn}, m_ZEase, m_ZInterval, m_ZLoopTime, m_ZLoopType);
    }
}

void Tween01::StopAllTween(bool reset)
{
    Tweens::Kill(Owner());
    if (reset)
    {
        // Comes after the kill, since a tween that still runs would move the object away again.
        GetTransform().SetLocalPosition(m_OldPostion);
        GetTransform().SetLocalEulerAngles(m_OldEulerAngles);
    }
}

float Tween01::GetStartOffset(float number, float x, float y, StartOffset offset, bool isZ)
{
    if (offset == StartOffset::Rand)
        offset = GameUtils::Random0_1() <= 0.5f ? StartOffset::X : StartOffset::Y;
    // Rand has been settled by now, so StartTween finds the end that was really taken. A script's
    // own call with isZ also changes which way the next StartTween turns first.
    if (isZ)
        m_ZOffset = offset;
    return number + (offset == StartOffset::X ? x : offset == StartOffset::Y ? y : 0);
}
