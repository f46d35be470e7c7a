#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// What `Schedule` and `QZAction` share: both count physics steps. A handler's failure is logged and the timer goes on.
class StepTimer : public Component
{
public:
    static void Describe(Registry& types);

    bool Run() const { return run; }

    /// False ends the timer for good: it is destroyed at the end of the frame.
    void SetRun(bool value);

    Event<void(float)> step; ///< Gets `time`.
    float time = 0;
    float delayTime = 0; ///< Seconds before it can first fire.
    bool pause = false;

protected:
    StepTimer() = default;

private:
    void OnPhysicsStep() final;

    /// One physics step of a timer that runs and is not paused.
    virtual void Advance() = 0;
    virtual void LeaveScheduler() = 0;

    bool run = false;
};

/// Fires every `interval` once its delay has passed, or only once. Its `time` is the seconds since it began.
class Schedule final : public StepTimer
{
public:
    static void Describe(Registry& types);

    /// Each adds a running timer to the object.
    static Ref<Schedule> schedule(SceneObject& object, Callback<void(float)> call, float delay = 0);
    static Ref<Schedule> scheduleOnce(SceneObject& object, Callback<void(float)> call, float delay);

    /// A timer's name is its object's, so this stops all of them or none.
    static void stopScheduleByName(SceneObject& target, std::string_view scheduleName);
    static void stopAllSchedule(SceneObject& target);
    static void pauseAllSchedule(SceneObject& target);
    static void resumeAllAction(SceneObject& target);

    float interval = 0; ///< Seconds. Its first frame sets it to one physics step.
    bool exeOnce = false;

private:
    void OnFirstFrame() override;
    void Advance() override;
    void LeaveScheduler() override;

    float subTime = 0; ///< Since it last fired.
};

/// Reports a progress at every step, raises `overCall` and ends. Its `time` is that progress: it starts at 0 and stays
/// at or below 1, which it need not hit.
class QZAction final : public StepTimer
{
public:
    static void Describe(Registry& types);

    /// Adds a running action to the object.
    static Ref<QZAction> runAction(SceneObject& object, Callback<void(float)> call, float duration, float delay = 0);

    /// An action's name is its object's, so this stops all of them or none.
    static void stopActionByName(SceneObject& target, std::string_view actionName);
    static void stopAllAction(SceneObject& target);
    static void pauseAllAction(SceneObject& target);
    static void resumeAllAction(SceneObject& target);

    float duration = 1; ///< Seconds.
    Event<void()> overCall;

private:
    void OnFirstFrame() override;
    void Advance() override;
    void LeaveScheduler() override;

    float calcDelay = 0; ///< Waited so far.
};
