#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/ease.h"

/// Leans a few units from its rest position toward a finger, like a pupil. The way to the finger is measured in steps
/// that grow, and the object moves one unit for each.
class FollowTouch : public Component
{
public:
    static void Describe(Registry& types);

    enum class Type
    {
        Add1st, ///< w, 2w, 3w, ...
        Mul1st, ///< Each step is 1 + `m_increment` times the last.
    };

    enum class TouchType
    {
        Begin,
        Moving,
        End_,
        Restore_,
    };

    using EventBeforeDestroy = Event<void(Ref<FollowTouch> ft)>;

    static constexpr float RestoreSeconds = 0.2f;

    void DoTouch(Vector3 world, TouchType t);
    void TouchBegin(Vector3 world);

    /// Back to rest in `t` seconds, or at once.
    virtual void Restore(float t);

    EventBeforeDestroy BeforeDestroy;
    float m_xLength = 15, m_yLength = 15; ///< The largest lean.
    float m_xSpring = 10, m_ySpring = 10; ///< The width of the first step.
    Vector3 m_pos;                        ///< At rest; the local position at its creation.
    Type m_type = Type::Mul1st;
    float m_increment = 0.3f;
    bool m_tweenMove = false;
    float m_tweenMoveTime = 0.15f;
    Ease m_tweenMoveEase = Ease::Linear;

protected:
    virtual void SuperStart() {}
    virtual void OnMoving(Vector3 world);

    /// The lean along one axis, from rest at `self` toward `control`.
    virtual float Length1st(float self, float control, bool x);
    virtual void TouchEnd(Vector3 /*world*/) {}

private:
    void OnCreate() override { m_pos = GetTransform().LocalPosition(); }
    void OnFirstFrame() override { SuperStart(); }
    void OnDestroy() override { BeforeDestroy(this); }

    Vector3 LeanToward(Vector3 world);
    void MoveTo(Vector3 position, float seconds, Ease ease);
};

/// Passes the phases of a touch on to a list of followers. Scripts call it from the events of what is being touched.
class FollowTouchControl final : public Component
{
public:
    static void Describe(Registry& types);

    /// Nothing for an object without a `FollowTouch`.
    void AddGameObject2Array(const Ref<SceneObject>& go);
    void ClearArray() { m_followArray.clear(); }
    void RemoveMissing();
    void BeforeFollowDestroy(const Ref<FollowTouch>& ft);

    /// `sender` is a `DragObject` that the current touch holds, a `VEXIEventDelegate` or a `Button`.
    void Follow(const Ref<Object>& sender, FollowTouch::TouchType t);

    /// With the first of those three that the object has.
    void FollowGameObject(const Ref<SceneObject>& sender, FollowTouch::TouchType t);
    void RestoreAllFollowTouch();

    std::vector<Ref<SceneObject>> m_followArray;
    bool open = true;

private:
    void OnFirstFrame() override;

    std::vector<Ref<FollowTouch>> Followers() const;
};
