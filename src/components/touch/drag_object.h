#pragma once

#include "core/objects/transform_util.h"
#include "platform/base/event.h"
#include "platform/tween/ease.h"
#include "platform/ui/ui_camera.h"

#include <climits>

class Tween;

/// An object that can be pressed, dragged and clicked, and that goes back to where the press began when it is let go.
/// It is a widget under a UI root (2D), or an object that the main camera sees and that is dragged over the surfaces
/// named "DragObjectCollider" (3D). An event's handler answers true to keep the default action from happening; a
/// handler that destroys the object ends the rest of that message's work.
class DragObject : public TransformUtil
{
public:
    static void Describe(Registry& types);

    /// The id of no touch.
    static constexpr int Free = INT_MIN;

    using EventTouchBegin = Event<bool(Ref<DragObject> sender)>;
    using EventTouchEnd = EventTouchBegin;
    using EventMoveBegin = EventTouchBegin;
    using EventMoveEnd = EventTouchBegin;
    using EventGoBack = EventTouchBegin;
    using EventClick = EventTouchBegin;
    using EventMoving = Event<bool(Ref<DragObject> sender, Vector2 delta)>;

    /// Tweens to the start transform. `isRemoveEf` also lets go of the touch.
    void GoBack(bool isRemoveEf, bool withOutPostion) { GoBack(EffectDuration, 0, isRemoveEf, withOutPostion); }
    void GoBack(float duration, float delay, bool isRemoveEf, bool withOutPostion);

    /// True when it is *not* on its way back.
    bool IsGoback() const;

    /// Flies off by a local offset, fades and is destroyed.
    void RemoveSelf(Vector3 offset = {});

    /// Takes over the current touch, or that of an id, as though it had been pressed by it.
    void OccupyEventFocus();
    void OccupyEventFocus(int touchID);

    /// Lets go of its touch, of which it hears nothing more. Answers the id that it held.
    int RemoveEventFocus();

    /// As though the finger had lifted. The second also raises `OnTouchEnd` once more.
    void SetPressFalse() { OnPress(false); }
    void DelayPressFlase();

    /// Makes the present transform the one to go back to.
    void SaveCurrentTransform();
    void RestoreSavedTransform(float t = 0, bool depth = true, bool doKill = true,
                               EventRestoreTransformFinish call = {}) override;

    /// Adds `TouchIncreaseZorder` to the depths of a subtree, or takes it off.
    void IncreaseZorder(SceneObject& go, bool isPositive);

    /// Where the ray of the current touch first meets any collider; zero when it meets none.
    Vector3 CalcHitPosInWorld() const;

    /// The place that a smooth drag is heading for: local for a 2D object, in the world for a 3D one.
    void SetRealPos(Vector3 pos) { mRealPosition = pos; }

    // Local values.
    Vector3 StartPos() const { return mStartPos; }
    Quaternion StartRotation() const { return mStartRotation; }
    Vector3 StartScale() const { return mStartScale; }
    void SetStartPos(Vector3 value);
    void SetStartRotation(Quaternion value);
    void SetStartScale(Vector3 value);

    int TouchID() const { return mTouchID; }
    bool IsTouched() const { return mTouchID != Free; }

    /// Divides the steps of a smooth 2D drag.
    Vector2 OnDragDeltaScale2D() const { return m_onDragDeltaScale2D; }
    void SetOnDragDeltaScale2D(Vector2 value);

    // The press effect, as changes of the local values.
    Vector3 TouchEffectPositionBy{0, 20, 0};
    Vector3 TouchEffectScaleBy{0.05f, 0.05f, 0};
    Vector3 TouchEffectRotationBy;

    float EffectDuration = 0.3f; ///< Of going back and of `RemoveSelf`; the press effect takes half.
    int TouchIncreaseZorder = 1; ///< Added to the depths from the press until it is back.
    bool CanDragMove = true;
    bool NoTouchEffect = false;
    Ease TouchEffectEaseType = Ease::Unset; ///< Unset means linear.
    int Tag = 0;                            ///< For scripts, like `TagGo`.
    bool IsSmoothMove = false;
    Ref<SceneObject> TagGo;
    bool NotGoBack = false;

    /// After a handled release, rotation and scale still go back if `OnTouchBegin` has a handler.
    bool NotGoBackRecoverScaleWithAngle = true;
    bool TimeScaleIndependentUpdate = false;
    bool GoBackTimeScaleIndependentUpdate = true;
    bool PreventTouchWhenGoBack = false;
    Vector3 TouchDis; ///< From the object to the finger at the press, in the world.

    /// Set by every press; a script clears it to suppress the click.
    bool IsClicked = false;

    EventTouchBegin OnTouchBegin; ///< True: no press effect.
    EventTouchEnd OnTouchEnd;     ///< True: the position stays.
    EventMoveBegin OnMoveBegin;
    EventMoveEnd OnMoveEnd;
    EventMoving OnMoving; ///< In UI units. True: it does not move.
    EventGoBack OnGoBack;
    EventClick OnClick;

protected:
    void SuperAwake() override;

    virtual void OnNotityPress(bool isPressed);
    virtual void OnNotifyDragStart();
    virtual void OnNotifyDrag(Vector2 delta, bool is2D);
    virtual void OnNotifyDragEnd() { OnMoveEnd(this); }
    virtual void OnNotifyClick();
    virtual void OnNotifyGoBack() { OnGoBack(this); }

    /// How much of the finger's way over the drag surface the object goes: less when it lies in front of it.
    float CalcGameObjectScaleFactorIn3D();
    void DoTouchToolEffect();
    Vector3 CalculateTouchPointInWorld(bool& isHit) const;
    void OnToolGoback();

private:
    void OnDisable() override;

    // The UI camera's messages.
    void OnPress(bool isPressed);
    void OnDragStart();
    void OnDrag(Vector2 delta);
    void OnDragEnd();

    void BeginPress();
    void ApplyReleaseRule();
    void Drag2D(Vector2 delta);
    void Drag3D();
    void GlideWith(Tween& move);

    bool Is2D() const;
    bool IsHeldByCurrentTouch() const { return IsTouched() && mTouchID == UiCamera::CurrentTouchId(); }
    void FinishTweens();
    void SetRaised(bool raised);

    Vector3 mStartPos;
    Quaternion mStartRotation{0, 0, 0, 0};
    Vector3 mStartScale{1};
    bool hasStart = false;

    int mTouchID = Free;
    int raisedBy = 0; ///< What the depths have been raised by and not lowered again.
    Ref<Tween> goingBack, gliding;

    Vector3 mDrag3DObjectLastPosInWorld;
    float mScaleFactor = 0;
    Vector3 mRealPosition;
    Vector2 m_onDragDeltaScale2D{1};
};
