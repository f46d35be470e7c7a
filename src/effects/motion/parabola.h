#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

/// Flies its object along a Catmull-Rom spline through local control points: by one tween, or else by stepping from
/// point to point of the polyline, which can also spin it.
class Parabola final : public Component
{
public:
    static void Describe(Registry& types);

    using Points = std::vector<Vector3>;
    using EventPlayFinish = Event<bool(Ref<Parabola> sender)>;

    /// No polyline is longer.
    static constexpr int MostPoints = 1'000'000;

    /// Replaces a flight that is under way. Without `reLoad`, the last flight's polyline is flown again whatever the
    /// control points are by now.
    void Run(bool reLoad);

    /// Takes on these settings and flies them; without `easeArray`, by steps from now on. Without points or time it
    /// only forgets its control points.
    void Run(Points controlPointArray, std::optional<std::vector<Ease>> easeArray, float totalTime,
             int smoothAmountScale, bool autoDestroy);

    /// Switching it off keeps the speed.
    void EnableRotation(bool b, float speed);

    /// Of stepped motion: the last step, and the share of the time that has passed.
    Vector3 GetDistanceTo2Last() const { return mDistance2Last; }
    float GetMovePercentage() const { return mUseTween ? 0 : mTime / mTotalTime; }

    /// `SmoothAmountScale` points for each of the path's, without the start. Throws for a path of fewer than two.
    static Points DrawPathHelper(const Points& path, int SmoothAmountScale);

    /// The path with one more point at either end: its own continuation, or across the joint when it is closed.
    static Points PathControlPointGenerator(const Points& path);

    /// The point at `t`, from 0 to 1, of the spline of such an array.
    static Vector3 Interp(const Points& pts, float t);

    EventPlayFinish OnPlayFinish;
    Points mContolPointArray;
    std::vector<Ref<SceneObject>> mControlGameObjectArray; ///< Give the control points when there are none.
    bool mUseTween = true;
    std::vector<Ease> mEaseArray; ///< Only the first counts.
    float mTotalTime = 10;
    int mSmoothAmountScale = DefaultSmoothness;
    bool mAutoDestroy = false;
    bool mEnableRotation = false;
    float mRotationSpeed = 0;     ///< Degrees a second about z.
    Ref<SceneObject> mRotationGo; ///< Spins in place of the object.

private:
    static constexpr int DefaultSmoothness = 100;

    void OnFirstFrame() override { mLastPos = GetTransform().LocalPosition(); }
    void OnFrame() override;

    void Spin();
    void Finish();

    float mTime = 0;
    Points mPointArray;
    bool mUpdate = false; ///< Stepped motion is under way.
    Vector3 mLastPos, mDistance2Last;
    Ref<Tween> flight;
};
