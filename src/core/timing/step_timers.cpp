/*
 * Runs timers as components that advance with the physics steps. The static starters go through
 * Start, which adds the component and sets it running; StepTimer::OnPhysicsStep then calls the
 * Advance of the concrete timer, which notifies `step`. All endings go through SetRun(false),
 * which takes the timer off the Scheduler's lists and destroys it. The Scheduler only mirrors the
 * timers, so a missing instance is tolerated.
 */
#include "core/timing/step_timers.h"

#include "core/timing/scheduler.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

namespace
{
template <class Timer>
Ref<Timer> Start(SceneObject& object, Callback<void(float)> call, float delay)
{
    const Ref<Timer> timer = object.AddComponent<Timer>();
    timer->SetRun(true);
    timer->delayTime = delay;
    timer->step.Add(std::move(call));
    return timer;
}

template <class Timer>
void StopAll(SceneObject& target)
{
    // Each SetRun(false) also destroys its timer, so the stopped timers cannot be resumed, unlike
    // those paused by PauseAll.
    for (const Ref<Timer>& timer : target.GetComponents<Timer>())
        timer->SetRun(false);
}

template <class Timer>
void PauseAll(SceneObject& target, bool pause)
{
    for (const Ref<Timer>& timer : target.GetComponents<Timer>())
        timer->pause = pause;
}
} // namespace

void StepTimer::Describe(Registry& types)
{
    types.Class<StepTimer, Component>("StepTimer", Scripts::Hidden)
        .Event("step", &StepTimer::step)
        .Field("time", &StepTimer::time)
        .Field("delayTime", &StepTimer::delayTime)
        .Field("pause", &StepTimer::pause)
        .Field("run", &StepTimer::run, Scripts::Hidden)
        .Property("Run", &StepTimer::Run, &StepTimer::SetRun);
}

void StepTimer::SetRun(bool value)
{
    // The flag is cleared before anything else, so a physics step that still reaches the timer
    // before its destruction does nothing. Setting it to true later does not take the destruction
    // back.
    run = value;
    if (run)
        return;

    // Leaving comes first, while the timer is still there to be matched against its record.
    LeaveScheduler();
    Destroy(this);
}

void StepTimer::OnPhysicsStep()
{
    // A paused timer does not count at all: its delay stands still as well as its time.
    if (run && !pause)
        Advance();
}

void Schedule::Describe(Registry& types)
{
    // The default delay of 0 is given again here because a function pointer does not carry default
    // arguments.
    types.Class<Schedule, StepTimer>("Schedule")
        .Field("interval", &Schedule::interval)
        .Field("exeOnce", &Schedule::exeOnce)
        .Static("schedule", &schedule)
        .Defaults(0.0)
        .Static("scheduleOnce", &scheduleOnce)
        .Static("stopScheduleByName", &stopScheduleByName)
        .Static("stopAllSchedule", &stopAllSchedule)
        .Static("pauseAllSchedule", &pauseAllSchedule)
        .Static("resumeAllAction", &resumeAllAction);
}

Ref<Schedule> Schedule::schedule(SceneObject& object, Callback<void(float)> call, float delay)
{
    return Start<Schedule>(object, std::move(call), delay);
}

Ref<Schedule> Schedule::scheduleOnce(SceneObject& object, Callback<void(float)> call, float delay)
{
    const Ref<Schedule> timer = schedule(object, std::move(call), delay);
    timer->exeOnce = true;
    return timer;
}

void Schedule::stopScheduleByName(SceneObject& target, std::string_view scheduleName)
{
    if (target.Name() == scheduleName)
        stopAllSchedule(target);
}

void Schedule::stopAllSchedule(SceneObject& target)
{
    StopAll<Schedule>(target);
}

void Schedule::pauseAllSchedule(SceneObject& target)
{
    PauseAll<Schedule>(target, true);
}

void Schedule::resumeAllAction(SceneObject& target)
{
    PauseAll<Schedule>(target, false);
    Log::Warning("you resume all shcedule " + target.Name() + " (SceneObject)");
}

void Schedule::OnFirstFrame()
{
    // Replaces any interval set before the first frame, so another value has to be set after it.
    // It precedes Add, which copies the interval into the record.
    interval = Time::FixedDeltaTime;
    if (const Ref<Scheduler> scheduler = Scheduler::Instance())
        scheduler->Add(*this);
}

void Schedule::LeaveScheduler()
{
    if (const Ref<Scheduler> scheduler = Scheduler::Instance())
        scheduler->Remove(*this);
}

void Schedule::Advance()
{
    // Two clocks run here: `time` counts from the start and includes the delay, while `subTime`
    // counts only after it. With steps of 0.25 s, a delay of 0.5 and an interval of 0.5, the first
    // call comes at `time` 1, one interval after the delay, and the next at 1.5.
    if (time >= delayTime)
    {
        if (subTime >= interval)
        {
            // Resetting to 0 rather than subtracting the interval drops any excess, so an interval
            // that is no multiple of the step is in effect rounded up to one.
            subTime = 0;
            Notify(step, float{time});
            if (exeOnce)
            {
                time = 0;
                SetRun(false);
            }
        }
        subTime += Time::FixedDeltaTime;
    }
    time += Time::FixedDeltaTime;
}

void QZAction::Describe(Registry& types)
{
    types.Class<QZAction, StepTimer>("QZAction")
        .Field("duration", &QZAction::duration)
        .Event("overCall", &QZAction::overCall)
        .Static("runAction", &runAction)
        .Defaults(0.0)
        .Static("stopActionByName", &stopActionByName)
        .Static("stopAllAction", &stopAllAction)
        .Static("pauseAllAction", &pauseAllAction)
        .Static("resumeAllAction", &resumeAllAction);
}

Ref<QZAction> QZAction::runAction(SceneObject& object, Callback<void(float)> call, float duration, float delay)
{
    const Ref<QZAction> action = Start<QZAction>(object, std::move(call), delay);
    // Set before the first frame, when the Scheduler copies it into its record.
    action->duration = duration;
    return action;
}

void QZAction::stopActionByName(SceneObject& target, std::string_view actionName)
{
    if (target.Name() == actionName)
        stopAllAction(target);
}

void QZAction::stopAllAction(SceneObject& target)
{
    StopAll<QZAction>(target);
}

void QZAction::pauseAllAction(SceneObject& target)
{
    PauseAll<QZAction>(target, true);
}

void QZAction::resumeAllAction(SceneObject& target)
{
    PauseAll<QZAction>(target, false);
}

void QZAction::OnFirstFrame()
{
    if (const Ref<Scheduler> scheduler = Scheduler::Instance())
        scheduler->Add(*this);
}

void QZAction::LeaveScheduler()
{
    if (const Ref<Scheduler> scheduler = Scheduler::Instance())
        scheduler->Remove(*this);
}

void QZAction::Advance()
{
    // The step that completes the delay still returns, so the first report, with progress 0, comes
    // one step later.
    if (calcDelay < delayTime)
    {
        calcDelay += Time::FixedDeltaTime;
        return;
    }

    // With steps of 0.25 s and a duration of 0.8 the progress grows by 0.3125: `step` gets 0,
    // 0.3125, 0.625 and 0.9375, and the next step raises `overCall`. A handler that needs the
    // final state must therefore set it in `overCall`, not wait for a progress of 1.
    if (time <= 1)
        Notify(step, float{time});
    else
    {
        Notify(overCall);
        time = 0;
        SetRun(false);
    }
    time += Time::FixedDeltaTime / duration;
}
