/*
 * Runs coroutines in steps across frames. A routine that reaches a wait puts itself in the
 * `RoutineSchedule`, whose two resume methods call `Continue`. Awaiting an unstarted routine runs
 * it at once and links the two through `child` and `parent`; `Continue` climbs the parent links as
 * routines end.
 */
#include "platform/scene/routine.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

void Waitable::Describe(Registry& types)
{
    types.Class<Waitable>("Waitable", Scripts::Hidden).Property("isDone", &Waitable::IsDone);
    types.Class<Coroutine, Waitable>("Routine", Scripts::Hidden).Method("Stop", &Coroutine::Stop);
    types.Class<WaitForSeconds>("WaitForSeconds").Constructor<float>().Field("seconds", &WaitForSeconds::seconds);
}

Coroutine::~Coroutine()
{
    if (child)
        child->parent = nullptr;
    ReleaseFrame();
}

void Coroutine::Stop()
{
    if (std::exchange(done, true))
        return;

    const Ref<Coroutine> self = this;
    if (const Ref<Coroutine> awaited = std::exchange(child, nullptr))
    {
        awaited->parent = nullptr;
        awaited->Stop();
    }
    // The routine that awaited this one is not resumed on the spot but goes on next frame.
    if (parent)
        std::exchange(parent, nullptr)->Await(NextFrame());
    // A running frame must not be destroyed; `Run` does it after `resume` returns.
    if (!running)
        ReleaseFrame();
}

void Coroutine::Continue()
{
    for (Ref<Coroutine> current = this; current && !current->done;)
    {
        current->Run();
        if (!current->done)
            return;
        if (current->failure && !current->parent)
            Guarded([&] { std::rethrow_exception(current->failure); });
        current = std::exchange(current->parent, nullptr);
    }
}

void Coroutine::Run()
{
    started = running = true;
    frame.resume();
    running = false;

    done |= frame.done();
    if (done)
        ReleaseFrame();
}

void Coroutine::ReleaseFrame()
{
    if (frame)
        std::exchange(frame, nullptr).destroy();
}

bool Coroutine::Await(Wait wait)
{
    if (done)
        return true;

    RoutineSchedule& schedule = State<RoutineSchedule>();
    if (wait.until == Wait::Until::EndOfFrame)
        schedule.atEndOfFrame.emplace_back(this);
    else
        schedule.sleepers.push_back({this, Time::FrameCount(), Time::Now() + wait.seconds});
    return true;
}

bool Coroutine::Await(const Ref<Waitable>& waitable)
{
    if (done)
        return true;
    if (!waitable || waitable->IsDone())
        return false;

    const Ref<Coroutine> inner = waitable.As<Coroutine>();
    if (!inner || inner->started)
    {
        State<RoutineSchedule>().sleepers.push_back(
            {.coroutine = this, .frame = Time::FrameCount(), .waitable = waitable});
        return true;
    }

    child = inner;
    inner->Run();
    // Linked only after the first run: an inner routine that ends at once lets this one go
    // straight on.
    if (!inner->done)
        inner->parent = this;
    return done || !inner->done;
}

void Coroutine::RethrowFailureOfChild()
{
    if (const Ref<Coroutine> awaited = std::exchange(child, nullptr); awaited && awaited->failure)
        std::rethrow_exception(awaited->failure);
}

bool RoutineSchedule::Sleeper::IsDue() const
{
    // The frame test keeps a zero wait from ending in the frame it began; `Seconds(2)` begun at
    // 10.0 is due once the clock reaches 12.0.
    return Time::FrameCount() > frame && Time::HasReached(time) && (!waitable || waitable->IsDone());
}

void RoutineSchedule::ResumeDue()
{
    // By index, and only as far as the list went: a resumed routine joins its end.
    for (std::size_t i = 0, count = sleepers.size(); i < count; ++i)
    {
        Guarded([&] {
            // A stopped routine counts as due, so that its entry goes; `Continue` does nothing for
            // it.
            if (sleepers[i].coroutine->done || sleepers[i].IsDue())
                std::exchange(sleepers[i].coroutine, nullptr)->Continue();
        });
    }
    std::erase_if(sleepers, [](const Sleeper& sleeper) { return !sleeper.coroutine; });
}

void RoutineSchedule::ResumeAtEndOfFrame()
{
    // Moved out first, so a routine that waits for the end of the frame again is resumed in the
    // next frame, not in this loop.
    for (const Ref<Coroutine>& coroutine : std::exchange(atEndOfFrame, {}))
        coroutine->Continue();
}
