/*
 * Keeps one record per added timer so that its values can be looked at. Timers add themselves on
 * their first frame and remove themselves when stopped; OnFrame copies their current values into
 * the records in between. Nothing flows back from a record to its timer.
 */
#include "core/timing/scheduler.h"

#include "platform/reflect/registry.h"

void Scheduler::Describe(Registry& types)
{
    types.Struct<ScheduleInfo>("ScheduleInfo")
        .Field("targetName", &ScheduleInfo::targetName)
        .Field("time", &ScheduleInfo::time)
        .Field("interval", &ScheduleInfo::interval)
        .Field("schedule", &ScheduleInfo::schedule);
    types.Struct<ActionInfo>("ActionInfo")
        .Field("targetName", &ActionInfo::targetName)
        .Field("time", &ActionInfo::time)
        .Field("duration", &ActionInfo::duration)
        .Field("action", &ActionInfo::action);

    types.Class<Scheduler, Component>("Scheduler")
        .StaticProperty("Instance", &Scheduler::Instance)
        .Field("scheduleList", &Scheduler::scheduleList)
        .NotSaved()
        .Field("actionList", &Scheduler::actionList)
        .NotSaved()
        .Method("Add", Overload<Schedule&>(&Scheduler::Add))
        .Method("Add", Overload<QZAction&>(&Scheduler::Add))
        .Method("Remove", Overload<Schedule&>(&Scheduler::Remove))
        .Method("Remove", Overload<QZAction&>(&Scheduler::Remove));
}

void Scheduler::Add(Schedule& schedule)
{
    // The values follow the field order of ScheduleInfo. Nothing checks for duplicates, so a timer
    // added twice has two records.
    scheduleList.push_back({schedule.Name(), schedule.time, schedule.interval, schedule});
}

void Scheduler::Add(QZAction& action)
{
    actionList.push_back({action.Name(), action.time, action.duration, action});
}

void Scheduler::Remove(Schedule& schedule)
{
    // Compares the timer itself, not the name, which all timers of one object share. Every record
    // of that timer goes.
    std::erase_if(scheduleList, [&](const ScheduleInfo& info) { return info.schedule == &schedule; });
}

void Scheduler::Remove(QZAction& action)
{
    std::erase_if(actionList, [&](const ActionInfo& info) { return info.action == &action; });
}

void Scheduler::OnFrame()
{
    for (ScheduleInfo& info : scheduleList)
    {
        // A record whose timer is gone is skipped and so keeps its last values.
        if (info.schedule)
        {
            info.time = info.schedule->time;
            info.interval = info.schedule->interval;
        }
    }
    // Only the progress is refreshed; `duration` stays as it was when the action was added.
    for (ActionInfo& info : actionList)
        if (info.action)
            info.time = info.action->time;
}
