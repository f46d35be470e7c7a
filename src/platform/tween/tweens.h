#pragma once

#include "platform/tween/tween_sequence.h"

class Transform;

enum class RotateMode
{
    Fast,          ///< To the angles, the shortest way round.
    FastBeyond360, ///< To the angles as they are written, so 720 makes two turns.
    WorldAxisAdd,  ///< By the angles, about the world's axes.
    LocalAxisAdd,  ///< By the angles, about the transform's own axes.
};

/// Starts, kills and completes tweens:
///
///     Tweens::LocalMove(GetTransform(), home, 0.3f).SetEase(Ease::OutBack).OnComplete({this, &Piece::Landed});
///
/// The first argument becomes the tween's target; a destroyed one is a `NullReferenceError`.
namespace Tweens
{
/// These have no target. They end when their getter or setter becomes inert.
Tween& Value(Callback<float()> get, Callback<void(float)> set, float to, float seconds);
Tween& Value(Callback<Vector3()> get, Callback<void(Vector3)> set, Vector3 to, float seconds);
Tween& Value(Callback<Color()> get, Callback<void(Color)> set, Color to, float seconds);

/// The described `color` of any object. These three throw `ArgumentError` for an object that lacks what they change.
Tween& Tint(Object& target, Color to, float seconds);

/// The described `alpha` of any object; for one that has none, the same as `FadeColor`.
Tween& Fade(Object& target, float to, float seconds);

/// The alpha channel of the described `color`, leaving the other channels to whoever changes them.
Tween& FadeColor(Object& target, float to, float seconds);

Tween& Move(Transform& target, Vector3 to, float seconds);
Tween& LocalMove(Transform& target, Vector3 to, float seconds);

/// These leave the other coordinates alone.
Tween& LocalMoveX(Transform& target, float to, float seconds);
Tween& LocalMoveY(Transform& target, float to, float seconds);

/// The local scale.
Tween& Scale(Transform& target, Vector3 to, float seconds);
Tween& Scale(Transform& target, float to, float seconds);

/// Euler angles. A relative tween adds them as they are written, in either of the fast modes.
Tween& Rotate(Transform& target, Vector3 angles, float seconds, RotateMode mode = RotateMode::Fast);
Tween& LocalRotate(Transform& target, Vector3 angles, float seconds, RotateMode mode = RotateMode::Fast);

/// Adds its turn bit by bit, so that it blends with whatever else turns the transform. The fast modes turn about the
/// parent's axes.
Tween& BlendableLocalRotateBy(Transform& target, Vector3 angles, float seconds, RotateMode mode = RotateMode::Fast);

/// In `hops` arcs (at least one) that rise `height` above the straight line. `snapping` keeps to whole units.
Tween& Jump(Transform& target, Vector3 to, float height, int hops, float seconds, bool snapping = false);
Tween& LocalJump(Transform& target, Vector3 to, float height, int hops, float seconds, bool snapping = false);

/// From where it stands through all the points in straight lines; the ease applies to the distance along the whole.
/// Throws `ArgumentError` without a point.
Tween& Path(Transform& target, std::vector<Vector3> points, float seconds);
Tween& LocalPath(Transform& target, std::vector<Vector3> points, float seconds);

TweenSequence& Sequence();

/// Both act on the tweens whose target or id is `key`, and answer how many there were. A null key matches nothing.
/// An object, its transform and its other components are different keys.
int Kill(const Variant& key);
int Complete(const Variant& key);

inline int Kill(Object& key)
{
    return Kill(&key);
}

inline int Complete(Object& key)
{
    return Complete(&key);
}

void Describe(Registry& types);
} // namespace Tweens
