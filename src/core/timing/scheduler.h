#pragma once

#include "core/singletons.h"
#include "core/timing/step_timers.h"

struct ScheduleInfo
{
    std::string targetName;
    float time = 0, interval = 0;
    Ref<Schedule> schedule;
};

struct ActionInfo
{
    std::string targetName;
    float time = 0, duration = 0;
    Ref<QZAction> action;
};

/// Lists the timers and their times, for inspection only: they run without it. The record of a timer that was destroyed
/// rather than stopped stays, with its last values.
class Scheduler final : public PrefabSingleton<Scheduler>
{
public:
    static void Describe(Registry& types);

    void Add(Schedule& schedule);
    void Add(QZAction& action);
    void Remove(Schedule& schedule);
    void Remove(QZAction& action);

    std::vector<ScheduleInfo> scheduleList;
    std::vector<ActionInfo> actionList;

private:
    void OnFrame() override;
};
