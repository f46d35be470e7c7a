// The tweens of a transform's rotation.

#include "platform/scene/transform.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tween.h"

namespace
{
/// A turn about the world's axes, as the transform's parent sees it.
Quaternion InParentSpace(const Transform& transform, const Quaternion& turn)
{
    const Ref<Transform> parent = transform.Parent();
    // Multiplied from the left onto a local rotation, the result has the effect of `turn` on the
    // world rotation: parent * (inverse parent * turn * parent) * local equals turn * parent *
    // local. Without a parent both spaces are the same.
    return parent ? Inverse(parent->Rotation()) * turn * parent->Rotation() : turn;
}

/// Turns one transform.
class TurnTween : public EasedTween
{
protected:
    TurnTween(TweenIndex& index, Transform& transform, float seconds) : EasedTween(index, seconds), transform(transform)
    {}

    Ref<Transform> transform;

private:
    // Watches the transform itself too, because `SetTarget` may have replaced the target with
    // another object.
    bool IsOrphaned() const override { return Tween::IsOrphaned() || !transform; }
    void PrefetchTarget() const override { Prefetch(transform.Get()); }
    void PrefetchWatchers() const override { transform->PrefetchWatcher(); }
};

// Works out each rotation from the start and the progress rather than from the last step, so that
// errors do not add up from frame to frame.
class RotationTween final : public TurnTween
{
public:
    RotationTween(TweenIndex& index, Transform& transform, bool local, Vector3 angles, float seconds, RotateMode mode)
        : TurnTween(index, transform, seconds), angles(angles), mode(mode), local(local)
    {}

private:
    Quaternion Current() const { return local ? transform->LocalRotation() : transform->Rotation(); }

    void Begin() override
    {
        from = Current();

        // Rounding must not make a start of 0 degrees into one of nearly 360, and so lose a turn.
        fromAngles = ToEuler(from);
        // A start of 359.995 becomes -0.005, so `FastBeyond360` to 360 makes a whole turn instead
        // of moving by 0.005 degrees.
        for (int axis = 0; axis < 3; ++axis)
            if (fromAngles[axis] > 359.99f)
                fromAngles[axis] -= 360;
    }

    // Whole laps count as whole changes: with angles of 90 degrees, 1 lap and a share of 0.5 add
    // 135. The two adding modes are tested first, so `relative` makes no difference to them.
    Quaternion RotationAt(Progress progress) const
    {
        const float share = progress.laps + progress.share;
        // Multiplying from the right turns about the axes of the start rotation, from the left
        // about those outside it.
        if (mode == RotateMode::LocalAxisAdd)
            return from * FromEuler(angles * share);
        if (mode == RotateMode::WorldAxisAdd)
            return (local ? InParentSpace(*transform, FromEuler(angles * share)) : FromEuler(angles * share)) * from;
        if (relative)
            return FromEuler(fromAngles + angles * share);
        // Interpolates the angles and not the rotations, so going from 0 to 720 makes two turns.
        if (mode == RotateMode::FastBeyond360)
            return FromEuler(Lerp(fromAngles, angles, share));
        // Between two rotations whole turns are lost: an end of 370 degrees is the same as one of
        // 10.
        return Slerp(from, FromEuler(angles), share);
    }

    void Apply(Progress progress) override
    {
        const Quaternion rotation = shift * RotationAt(progress);
        local ? transform->SetLocalRotation(rotation) : transform->SetRotation(rotation);
    }

    // Chooses the shift with which `Apply` at this same progress gives back the present rotation,
    // since the inverse cancels what `RotationAt` returns. Later steps go on from there without a
    // jump.
    void Anchor(Progress progress) override { shift = Current() * Inverse(RotationAt(progress)); }

    Vector3 angles, fromAngles;
    Quaternion from, shift;
    RotateMode mode;
    bool local;
};

// Adds just the change since its last step to whatever rotation it finds, so several of these and
// other changes can share a transform.
class BlendableTurn final : public TurnTween
{
public:
    BlendableTurn(TweenIndex& index, Transform& transform, Vector3 by, float seconds, RotateMode mode)
        : TurnTween(index, transform, seconds), angles(by), mode(mode)
    {
        // Takes the short way round for each axis, so that 270 becomes -90. The other modes keep
        // whole turns.
        if (mode == RotateMode::Fast)
            angles = {DeltaAngle(0, by.x), DeltaAngle(0, by.y), DeltaAngle(0, by.z)};
    }

private:
    void Apply(Progress progress) override
    {
        // Has to be taken before `Anchor` overwrites `turned`. If 30 degrees about an axis were
        // added so far and 45 are due, the old turn undone and the new one made leave 15 to add.
        const Quaternion undo = Inverse(turned), rotation = transform->LocalRotation();
        Anchor(progress);
        if (mode == RotateMode::LocalAxisAdd)
            transform->SetLocalRotation(rotation * undo * turned);
        else if (mode == RotateMode::WorldAxisAdd)
            transform->SetLocalRotation(InParentSpace(*transform, turned * undo) * rotation);
        else
            transform->SetLocalRotation(turned * undo * rotation);
    }

    // Leaves the transform alone and only records how much counts as added, so the next `Apply`
    // adds the difference from here.
    void Anchor(Progress progress) override { turned = FromEuler(angles * (progress.laps + progress.share)); }

    Vector3 angles;
    Quaternion turned; ///< What it has added so far.
    RotateMode mode;
};

template <class T, class... Arguments>
Tween& Start(Transform& target, Arguments... arguments)
{
    target.RequireAlive();
    return State<TweenPlayer>().Start<T>(target, arguments...).SetTarget(target);
}
} // namespace

Tween& Tweens::Rotate(Transform& target, Vector3 angles, float seconds, RotateMode mode)
{
    // The flag chooses between the world rotation, as here, and the local one.
    return Start<RotationTween>(target, false, angles, seconds, mode);
}

Tween& Tweens::LocalRotate(Transform& target, Vector3 angles, float seconds, RotateMode mode)
{
    return Start<RotationTween>(target, true, angles, seconds, mode);
}

Tween& Tweens::BlendableLocalRotateBy(Transform& target, Vector3 angles, float seconds, RotateMode mode)
{
    return Start<BlendableTurn>(target, angles, seconds, mode);
}
