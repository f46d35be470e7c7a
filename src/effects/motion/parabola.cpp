/*
 * Turns control points into a polyline and flies the object along it in local space. `Run` builds
 * the polyline with `DrawPathHelper`, which pads the path at both ends and samples the spline,
 * then either starts a tween or sets `mUpdate` for `OnFrame` to step through the points. Both ways
 * end in `Finish`, which raises `OnPlayFinish` and may destroy the object. Handlers may call `Run`
 * from there, so the order of steps around that event matters.
 */
#include "effects/motion/parabola.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/tween/tweens.h"

#include <fmt/core.h>

#include <algorithm>

namespace
{
/// A path whose ends are nearer than this is closed.
constexpr float SamePoint = 1e-5f;
} // namespace

void Parabola::Describe(Registry& types)
{
    types.Class<Parabola, Component>("Parabola")
        .Event("OnPlayFinish", &Parabola::OnPlayFinish)
        .Field("mContolPointArray", &Parabola::mContolPointArray)
        .Field("mControlGameObjectArray", &Parabola::mControlGameObjectArray)
        .Field("mUseTween", &Parabola::mUseTween)
        .Field("mEaseArray", &Parabola::mEaseArray)
        .Field("mTotalTime", &Parabola::mTotalTime)
        .Field("mSmoothAmountScale", &Parabola::mSmoothAmountScale)
        .Field("mAutoDestroy", &Parabola::mAutoDestroy)
        .Field("mEnableRotation", &Parabola::mEnableRotation)
        .Field("mRotationSpeed", &Parabola::mRotationSpeed)
        .Field("mRotationGo", &Parabola::mRotationGo)
        .Method("Run", Overload<bool>(&Parabola::Run))
        .Method("Run", Overload<Points, std::optional<std::vector<Ease>>, float, int, bool>(&Parabola::Run))
        .Method("EnableRotation", &Parabola::EnableRotation)
        .Method("GetDistanceTo2Last", &Parabola::GetDistanceTo2Last)
        .Method("GetMovePercentage", &Parabola::GetMovePercentage)
        .Static("DrawPathHelper", &Parabola::DrawPathHelper)
        .Static("PathControlPointGenerator", &Parabola::PathControlPointGenerator)
        .Static("Interp", &Parabola::Interp)
        .Internal("flight", &Parabola::flight);
}

void Parabola::Run(bool reLoad)
{
    // The objects are read only while there are no control points. The positions are then kept, so
    // a later `Run` does not see that the objects have moved.
    if (mContolPointArray.empty())
    {
        Points places;
        for (const Ref<SceneObject>& object : mControlGameObjectArray)
            places.push_back(object->GetTransform().LocalPosition());
        mContolPointArray = std::move(places);
    }
    // Written as a negation so that a NaN time is refused too. A flight under way is left alone in
    // that case.
    if (mContolPointArray.empty() || !(mTotalTime > 0))
        return;

    if (mSmoothAmountScale <= 0)
        mSmoothAmountScale = DefaultSmoothness;
    if (reLoad || mPointArray.empty())
        mPointArray = DrawPathHelper(mContolPointArray, mSmoothAmountScale);

    // Needed for a stepped flight as well: the old tween would go on moving the object against it.
    if (flight)
        flight->Kill();
    mTime = 0;
    mUpdate = !mUseTween;
    if (mUseTween)
        flight = Tweens::LocalPath(GetTransform(), mPointArray, mTotalTime)
                     .SetEase(mEaseArray.empty() ? Ease::Unset : mEaseArray.front())
                     .EndWith(this)
                     .OnComplete({this, &Parabola::Finish});
}

void Parabola::Run(Points controlPointArray, std::optional<std::vector<Ease>> easeArray, float totalTime,
                   int smoothAmountScale, bool autoDestroy)
{
    if (controlPointArray.empty() || !(totalTime > 0))
        return mContolPointArray.clear();

    mContolPointArray = std::move(controlPointArray);
    // Without `easeArray` the tween is switched off, and a later call that brings one does not
    // switch it on again.
    mUseTween = mUseTween && easeArray;
    mEaseArray = easeArray.value_or(std::vector<Ease>());
    mTotalTime = totalTime;
    mSmoothAmountScale = smoothAmountScale;
    mAutoDestroy = autoDestroy;
    // The points are new, so the polyline has to be built again.
    Run(true);
}

void Parabola::EnableRotation(bool b, float speed)
{
    mEnableRotation = b;
    if (b)
        mRotationSpeed = speed;
}

Parabola::Points Parabola::DrawPathHelper(const Points& path, int SmoothAmountScale)
{
    const Points controls = PathControlPointGenerator(path);
    // Three points at a scale of 100 give 300 samples, with t from 1/300 to 1: the start is left
    // out and the end is included. The limit is checked before a point is computed.
    const std::int64_t count = SmoothAmountScale * std::ssize(path);
    if (count > MostPoints)
        throw RangeError(fmt::format("A polyline has at most {} points, not {}", MostPoints, count));

    Points polyline;
    for (int i = 1; i <= count; ++i)
        polyline.push_back(Interp(controls, static_cast<float>(i) / static_cast<float>(count)));
    return polyline;
}

Parabola::Points Parabola::PathControlPointGenerator(const Points& path)
{
    if (path.empty())
        throw ArgumentError("A path needs at least two points");

    const std::size_t n = path.size();
    Points controls(n + 2);
    std::ranges::copy(path, controls.begin() + 1);

    const bool closed = glm::distance(path.front(), path.back()) < SamePoint;
    // The path sits at indices 1 to n. Open, with x at 0, 10 and 30, it gets -10 in front and 50
    // behind. Closed, as A B C A, it gets C in front and B behind, so the curve runs smoothly
    // through the joint.
    controls.front() = closed ? controls[n - 1] : 2.0f * controls[1] - controls[2];
    controls.back() = closed ? controls[2] : 2.0f * controls[n] - controls[n - 1];
    return controls;
}

Vector3 Parabola::Interp(const Points& pts, float t)
{
    // A section needs four neighbouring controls and runs between the middle two. A path of a
    // single point has three controls after padding and is refused here.
    const int sections = static_cast<int>(pts.size()) - 3;
    if (sections < 1)
        throw ArgumentError("A spline needs at least four control points, which is a path of two");

    const float along = t * static_cast<float>(sections);
    // At t = 1 the floor equals `sections`; the cap keeps the last section with u = 1, which
    // yields its end point c. With two sections, t = 0.5 gives s = 1 and u = 0, which is exactly
    // the middle point of the path.
    const std::size_t s = CheckedIndex(std::min(SaturateToInt(std::floor(along)), sections - 1), sections);
    const float u = along - static_cast<float>(s);
    const Vector3 &a = pts[s], &b = pts[s + 1], &c = pts[s + 2], &d = pts[s + 3];
    return 0.5f * ((-a + 3.0f * b - 3.0f * c + d) * (u * u * u) + (2.0f * a - 5.0f * b + 4.0f * c - d) * (u * u) +
                   (c - a) * u + 2.0f * b);
}

void Parabola::OnFrame()
{
    if (!mUpdate)
        return;

    // The point is read first: a handler of the finish may start another flight, or destroy the object.
    const int count = static_cast<int>(mPointArray.size());
    // With 200 points and 10 seconds, 2.5 seconds give index 50. A slow frame skips points rather
    // than delaying the end.
    const int index = SaturateToInt(mTime / mTotalTime * static_cast<float>(count));
    const Vector3 point = mPointArray[std::clamp(index, 0, count - 1)];
    if (index >= count)
        Finish();
    // `Finish` may have destroyed the object, whose transform must not be touched after that.
    if (IsDestroyed())
        return;

    // Advanced after the point was chosen, so a flight begins at index 0. If a handler has called
    // `Run`, the time was reset and this counts towards the new flight.
    mTime += Time::DeltaTime();
    GetTransform().SetLocalPosition(point);
    // The exchange stores the new position and hands back the previous one for the difference.
    mDistance2Last = point - std::exchange(mLastPos, point);
    if (mEnableRotation && mRotationSpeed != 0)
        Spin();
}

void Parabola::Spin()
{
    Transform& spinner = mRotationGo ? mRotationGo->GetTransform() : GetTransform();
    spinner.SetLocalEulerAngles(spinner.LocalEulerAngles() + Vector3(0, 0, mRotationSpeed * Time::DeltaTime()));
}

void Parabola::Finish()
{
    // Read before the event, because a handler that calls `Run` with new settings overwrites
    // `mAutoDestroy`.
    const bool wasToBeDestroyed = mAutoDestroy;
    // Cleared before the event, so that finding it set afterwards means a handler has started
    // another stepped flight.
    mUpdate = false;
    OnPlayFinish(this);

    // A handler that starts a further flight and asks for the destruction means the end of that one.
    const bool fliesOn = !wasToBeDestroyed && (mUpdate || flight);
    // `mAutoDestroy` is read again here: a handler that turned it off saves the object. If it was
    // on before the event and still is, the object goes even though a new flight has started.
    if (mAutoDestroy && !fliesOn && !IsDestroyed())
        Destroy(Owner());
}
