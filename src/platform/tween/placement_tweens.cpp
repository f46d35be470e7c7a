// The tweens of a transform's position and scale.

#include "platform/base/errors.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tween.h"

#include <algorithm>

namespace
{
// Names the getter and setter of one vector of a transform, so that one kind of access serves the
// world position, the local position and the scale alike.
struct Property
{
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};

constexpr Property WorldPosition{&Transform::Position, &Transform::SetPosition};
constexpr Property LocalPosition{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Property LocalScale{&Transform::LocalScale, &Transform::SetLocalScale};

/// Reaches a transform with no callback in between, so that a step touches only the tween, the transform and what
/// that tells.
struct TransformAccess
{
    Ref<Transform> transform;

    TransformAccess() = default;
    explicit TransformAccess(Transform& transform) : transform(transform) {}

    // True as well for an access made without a transform, not only for one whose transform has
    // been destroyed.
    bool IsGone() const { return !transform; }
    void Prefetch() const { ::Prefetch(transform.Get()); }
    // Unlike the fetch above, which only needs the address, this reads the transform itself and so
    // has to test it first.
    void PrefetchWatchers() const
    {
        if (transform)
            transform->PrefetchWatcher();
    }
};

/// A position or a scale; a jump may round every point it passes to whole units.
struct PropertyAccess : TransformAccess
{
    PropertyAccess() = default;
    PropertyAccess(Transform& transform, Property property, bool snapping = false)
        : TransformAccess(transform), property(property), snapping(snapping)
    {}

    Property property{};
    bool snapping = false;

    Vector3 Read() const { return ((*transform).*property.get)(); }
    // Rounds only what reaches the transform, each coordinate by itself: with snapping, (1.2, 2.7,
    // 0) is written as (1, 3, 0).
    void Write(Vector3 value) const { ((*transform).*property.set)(snapping ? glm::round(value) : value); }
};

/// One coordinate of the local position.
struct CoordinateAccess : TransformAccess
{
    CoordinateAccess() = default;
    CoordinateAccess(Transform& transform, int axis) : TransformAccess(transform), axis(axis) {}

    int axis = 0;

    float Read() const { return transform->LocalPosition()[axis]; }

    // Reads the whole position afresh for each write and replaces one coordinate. The other two
    // keep what anything else has given them, so a tween of x and one of y can run on the same
    // transform together.
    void Write(float value) const
    {
        Vector3 position = transform->LocalPosition();
        position[axis] = value;
        transform->SetLocalPosition(position);
    }
};

using PropertyTween = ValueTween<Vector3, PropertyAccess>;

class JumpTween final : public PropertyTween
{
public:
    // Builds the access anew, because `Start` makes one without snapping. At least one hop is
    // kept: with 0 the product in `PointAt` would stay 0 and the height would have no effect.
    JumpTween(TweenIndex& index, PropertyAccess access, Vector3 to, float height, int hops, float seconds,
              bool snapping)
        : PropertyTween(index, {*access.transform, access.property, snapping}, to, seconds), height(height),
          hops(static_cast<float>(std::max(hops, 1)))
    {}

private:
    // Adds a parabola on y to the straight line; 4 * hop * (1 - hop) is 0 at both ends of a hop
    // and 1 in its middle. With height 2 and 2 hops, a share of 0.25 gives hop 0.5 and adds 2,
    // while a share of 0.5 gives hop 0 and touches the line. Only the hop is clamped, so an ease
    // that overshoots slides on along the line without rising.
    Vector3 PointAt(float share) const override
    {
        const float hop = glm::fract(Clamp01(share) * hops);
        return Lerp(from, to, share) + Vector3(0, 4 * height * hop * (1 - hop), 0);
    }

    float height, hops;
};

// Follows straight lines from the start through the points. The share counts length and not
// corners, so long and short lines are passed at the same pace under a linear ease.
class PathTween final : public PropertyTween
{
public:
    // The base is initialized before `corners`, so `LastOf` reads the points before they are moved
    // away.
    PathTween(TweenIndex& index, PropertyAccess access, std::vector<Vector3> points, float seconds)
        : PropertyTween(index, std::move(access), LastOf(points), seconds), corners(std::move(points))
    {
        // Stands for the start, whose offset from itself is zero; the first distance likewise
        // stays 0.
        corners.insert(corners.begin(), Vector3());
        distances.resize(corners.size());
    }

private:
    // Gives the base its end value. An empty list has no last element to read, so it is refused
    // here, before the player holds the tween.
    static Vector3 LastOf(const std::vector<Vector3>& points)
    {
        if (points.empty())
            throw ArgumentError("A path needs at least one point.");
        return points.back();
    }

    // Waits until now because `relative` may be set after construction and the start is not known
    // earlier. The base goes first, as its `from` is subtracted here. From a start of (1, 0, 0),
    // the points (4, 0, 0) and (4, 4, 0) become the offsets (3, 0, 0) and (3, 4, 0), with
    // distances 0, 3 and 7.
    void Begin() override
    {
        PropertyTween::Begin();
        for (std::size_t i = 1; i < corners.size(); ++i)
        {
            // Relative points are offsets already. Others are converted before their distance is
            // measured, since the corner before them has been converted too.
            if (!relative)
                corners[i] -= from;
            distances[i] = distances[i - 1] + glm::distance(corners[i - 1], corners[i]);
        }
    }

    /// An ease that overshoots goes on along the first or the last line.
    Vector3 PointAt(float share) const override
    {
        const float distance = distances.back() * share;
        // Leaves the first and the last corner out of the search, so that the result has a corner
        // before it and is itself one, even when there is a single line. With distances 0, 3 and
        // 7, a share of 0.5 is 3.5 along the path; it finds the corner at 7 and goes (3.5 - 3) / 4
        // = 0.125 of the last line.
        const auto next = std::partition_point(distances.begin() + 1, distances.end() - 1,
                                               [distance](float passed) { return passed < distance; });
        const auto corner = corners.begin() + (next - distances.begin());
        // Two equal points in a row make a line of no length, and dividing by it would give no
        // number.
        const float length = next[0] - next[-1];
        return from + Lerp(corner[-1], corner[0], length > 0 ? (distance - next[-1]) / length : 0);
    }

    std::vector<Vector3> corners; ///< The start and then the points; from `Begin` on as offsets from the start.
    std::vector<float> distances; ///< Along the path, of each corner.
};

// Lets the player create and own the tween, then files it under the transform. The check comes
// before the player is called, so a refused transform leaves no tween behind.
template <class T = PropertyTween, class... Arguments>
Tween& Start(Transform& target, Property property, Arguments... arguments)
{
    target.RequireAlive();
    return State<TweenPlayer>().Start<T>(PropertyAccess(target, property), std::move(arguments)...).SetTarget(target);
}

// `axis` indexes the vector directly: 0 is x and 1 is y.
Tween& StartCoordinate(Transform& target, int axis, float to, float seconds)
{
    target.RequireAlive();
    return State<TweenPlayer>()
        .Start<ValueTween<float, CoordinateAccess>>(CoordinateAccess(target, axis), to, seconds)
        .SetTarget(target);
}
} // namespace

Tween& Tweens::Move(Transform& target, Vector3 to, float seconds)
{
    return Start(target, WorldPosition, to, seconds);
}

Tween& Tweens::LocalMove(Transform& target, Vector3 to, float seconds)
{
    return Start(target, LocalPosition, to, seconds);
}

Tween& Tweens::LocalMoveX(Transform& target, float to, float seconds)
{
    return StartCoordinate(target, 0, to, seconds);
}

Tween& Tweens::LocalMoveY(Transform& target, float to, float seconds)
{
    return StartCoordinate(target, 1, to, seconds);
}

Tween& Tweens::Scale(Transform& target, Vector3 to, float seconds)
{
    return Start(target, LocalScale, to, seconds);
}

Tween& Tweens::Scale(Transform& target, float to, float seconds)
{
    return Scale(target, Vector3(to), seconds);
}

Tween& Tweens::Jump(Transform& target, Vector3 to, float height, int hops, float seconds, bool snapping)
{
    return Start<JumpTween>(target, WorldPosition, to, height, hops, seconds, snapping);
}

Tween& Tweens::LocalJump(Transform& target, Vector3 to, float height, int hops, float seconds, bool snapping)
{
    return Start<JumpTween>(target, LocalPosition, to, height, hops, seconds, snapping);
}

Tween& Tweens::Path(Transform& target, std::vector<Vector3> points, float seconds)
{
    return Start<PathTween>(target, WorldPosition, std::move(points), seconds);
}

Tween& Tweens::LocalPath(Transform& target, std::vector<Vector3> points, float seconds)
{
    return Start<PathTween>(target, LocalPosition, std::move(points), seconds);
}
