// The tweens of a transform's position and scale.

#include "platform/base/errors.h"
#include "platform/scene/transform.h"
#include "platform/tween/tween_player.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tween.h"

#include <algorithm>

namespace
{
using Getter = Callback<Vector3()>;
using Setter = Callback<void(Vector3)>;

struct Property
{
    Vector3 (Transform::*get)() const;
    void (Transform::*set)(Vector3);
};

constexpr Property WorldPosition{&Transform::Position, &Transform::SetPosition};
constexpr Property LocalPosition{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Property LocalScale{&Transform::LocalScale, &Transform::SetLocalScale};

class JumpTween final : public ValueTween<Vector3>
{
public:
    JumpTween(TweenIndex& index, Getter get, Setter set, Vector3 to, float height, int hops, float seconds,
              bool snapping)
        : ValueTween(index, std::move(get), snapping ? Snapped(set) : set, to, seconds), height(height),
          hops(static_cast<float>(std::max(hops, 1)))
    {}

private:
    static Setter Snapped(const Setter& set)
    {
        return [set](Vector3 position) { set(glm::round(position)); };
    }

    Vector3 PointAt(float share) const override
    {
        const float hop = glm::fract(Clamp01(share) * hops);
        return Lerp(from, to, share) + Vector3(0, 4 * height * hop * (1 - hop), 0);
    }

    float height, hops;
};

class PathTween final : public ValueTween<Vector3>
{
public:
    PathTween(TweenIndex& index, Getter get, Setter set, std::vector<Vector3> points, float seconds)
        : ValueTween(index, std::move(get), std::move(set), LastOf(points), seconds), corners(std::move(points))
    {
        corners.insert(corners.begin(), Vector3());
        distances.resize(corners.size());
    }

private:
    static Vector3 LastOf(const std::vector<Vector3>& points)
    {
        if (points.empty())
            throw ArgumentError("A path needs at least one point.");
        return points.back();
    }

    void Begin() override
    {
        ValueTween::Begin();
        for (std::size_t i = 1; i < corners.size(); ++i)
        {
            if (!relative)
                corners[i] -= from;
            distances[i] = distances[i - 1] + glm::distance(corners[i - 1], corners[i]);
        }
    }

    /// An ease that overshoots goes on along the first or the last line.
    Vector3 PointAt(float share) const override
    {
        const float distance = distances.back() * share;
        const auto next = std::partition_point(distances.begin() + 1, distances.end() - 1,
                                               [distance](float passed) { return passed < distance; });
        const auto corner = corners.begin() + (next - distances.begin());
        const float length = next[0] - next[-1];
        return from + Lerp(corner[-1], corner[0], length > 0 ? (distance - next[-1]) / length : 0);
    }

    std::vector<Vector3> corners; ///< The start and then the points; from `Begin` on as offsets from the start.
    std::vector<float> distances; ///< Along the path, of each corner.
};

template <class T = ValueTween<Vector3>, class... Arguments>
Tween& Start(Transform& target, Property property, Arguments... arguments)
{
    target.RequireAlive();
    const Getter get(&target, property.get);
    const Setter set(&target, property.set);
    return State<TweenPlayer>().Start<T>(get, set, std::move(arguments)...).SetTarget(target);
}

Tween& StartCoordinate(Transform& target, int axis, float to, float seconds)
{
    target.RequireAlive();
    const auto get = [transform = Ref(target), axis] { return transform->LocalPosition()[axis]; };
    const auto set = [transform = Ref(target), axis](float value) {
        Vector3 position = transform->LocalPosition();
        position[axis] = value;
        transform->SetLocalPosition(position);
    };
    return Tweens::Value(get, set, to, seconds).SetTarget(target);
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
