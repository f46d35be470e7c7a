/*
 * Drives timers by hand-counted physics steps and compares the times handed to one shared callback
 * with expected lists, then checks a click throttle through Lua. The timer tests put the scheduler
 * on one object and hang schedules and actions on another named Host, so calls depend on the
 * number of steps and not on real time. A handle to a timer has to turn false once that timer has
 * ended.
 */
#include "core/timing/scheduler.h"
#include "platform/scene/clock.h"
#include "support/utility_test.h"

namespace
{
using testing::ElementsAre;
using testing::FloatNear;
using testing::Pointwise;

struct Timers : UtilityTest
{
    void SetUp() override
    {
        UtilityTest::SetUp();
        scheduler = SceneObject::Create()->AddComponent<Scheduler>();
        host = SceneObject::Create("Host");
    }

    void PhysicsSteps(int count)
    {
        while (count-- > 0)
            engine->Step(Time::FixedDeltaTime);
    }

    // Pointwise compares the lengths too, so an empty list asserts that nothing was called.
    void ExpectCalls(const std::vector<float>& expected) { EXPECT_THAT(calls, Pointwise(FloatNear(1e-4f), expected)); }

    Ref<Scheduler> scheduler;
    Ref<SceneObject> host;
    std::vector<float> calls;
    Callback<void(float)> note = [this](float time) { calls.push_back(time); };
};

TEST_F(Timers, AScheduleRepeatsPausesAndStops)
{
    const Ref<Schedule> timer = Schedule::schedule(*host, note, 0.03f);
    PhysicsSteps(5);
    ExpectCalls({0.06f, 0.08f});
    EXPECT_EQ(scheduler->scheduleList.at(0).time, timer->time);

    Schedule::pauseAllSchedule(*host);
    PhysicsSteps(3);
    Schedule::resumeAllAction(*host);
    // A name other than the host's must leave the timer running.
    Schedule::stopScheduleByName(*host, "Other");
    PhysicsSteps(1);
    Schedule::stopScheduleByName(*host, "Host");
    PhysicsSteps(2);
    // The three paused steps add nothing: the time goes on from 0.08 to 0.1.
    ExpectCalls({0.06f, 0.08f, 0.1f});
    EXPECT_FALSE(timer);
    EXPECT_TRUE(scheduler->scheduleList.empty());
    EXPECT_THAT(Logged(LogType::Warning), ElementsAre(testing::StartsWith("you resume all shcedule Host")));
}

TEST_F(Timers, AOneShotFiresOnceAlsoWithoutASchedulerAndWithAFailingHandler)
{
    DestroyImmediate(scheduler);
    const Ref<Schedule> timer = Schedule::scheduleOnce(*host, note, 0);
    // A handler that throws must neither keep the timer alive nor make it fire again.
    timer->step.Add([](float) { throw Error("broken"); });
    PhysicsSteps(6);
    ExpectCalls({0.02f});
    EXPECT_FALSE(timer);
    EXPECT_THAT(TakeErrors(), ElementsAre("No Instance", testing::HasSubstr("broken"), "No Instance"));
}

TEST_F(Timers, AnActionReportsItsProgressAndThenItsEnd)
{
    // Progress is elapsed time over duration: 0.02 and 0.04 over 0.05 give 0.4 and 0.8. The -1
    // comes from the end handler added below.
    const std::pair<float, std::vector<float>> cases[] = {{0.05f, {0, 0.4f, 0.8f, -1}}, {0, {0, -1}}};
    for (const auto& [duration, expected] : cases)
    {
        calls.clear();
        const Ref<QZAction> action = QZAction::runAction(*host, note, duration, 0.03f);
        action->overCall.Add([&] { note(-1); });
        PhysicsSteps(2);
        ExpectCalls({});
        PhysicsSteps(8);
        ExpectCalls(expected);
        EXPECT_FALSE(action);
        EXPECT_TRUE(scheduler->actionList.empty());
    }
}

using ClickThrottle = UtilityTest;

TEST_F(ClickThrottle, ARefusedClickDoesNotRestartTheWait)
{
    Time::SetScale(0);
    RunLua("assert(Q.CanClick(0.5))");
    StepSeconds(0.3f);
    RunLua("assert(not Q.CanClick('_default_', 0.5) and Q.CanClick('other', 0.5))");
    // By now 0.6 seconds have passed since the accepted click but 0.3 since the refused one, so a
    // restarted wait would still refuse.
    StepSeconds(0.3f);
    RunLua("assert(Q.CanClick(0.5) and not Q.CanClick(0.5))");
}
} // namespace
