/*
 * Drives a component's life from its own flags and its owner's state, and runs its coroutines and
 * delayed calls. Refresh is the centre: SetEnabled and Dismantle call it after changing a flag,
 * and it compares the flags with what has been called so far and runs the hooks that are due. Hook
 * failures are logged rather than passed on, so the steps after a failed hook still happen.
 * Routines end with deactivation, while delayed calls go on until they are done or cancelled.
 */
#include "platform/scene/component.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/hook_schedule.h"
#include "platform/scene/scene_object.h"

#include <fmt/core.h>

#include <algorithm>

struct Component::Tasks
{
    struct Call
    {
        std::string method;
        bool repeats;
        Routine routine;
    };

    std::vector<Routine> routines;
    std::vector<Call> calls;
};

void Component::Describe(Registry& types)
{
    types.Class<Component, EngineObject>("Component")
        .Property("sceneObject", &Component::Owner)
        .Property("transform", &Component::GetTransform)
        .Property("enabled", &Component::Enabled, &Component::SetEnabled)
        .Saved()
        .Property("isActiveAndEnabled", &Component::IsActiveAndEnabled)
        .Method("GetComponent", [](Component& self, const TypeInfo& type) { return self.Owner().GetComponent(type); })
        .Method("StartRoutine",
                [](Component& self, Coroutine& routine) { return Ref<Coroutine>(self.StartRoutine(routine)); })
        .Method("StopAllRoutines", &Component::StopAllRoutines)
        .Method("CallLater", &Component::CallLater)
        .Method("CallRepeating", &Component::CallRepeating)
        .Method("CancelCalls", &Component::CancelCalls)
        .Method("HasPendingCall", &Component::HasPendingCall);
}

Component::Component() = default;
Component::~Component() = default;

SceneObject& Component::Owner() const
{
    RequireAlive();
    if (!owner) [[unlikely]]
        return *Ref<SceneObject>(owner); // Throws as any null handle does.
    return *owner;
}

Transform& Component::GetTransform() const
{
    return Owner().GetTransform();
}

const std::string& Component::Name() const
{
    return owner ? owner->Name() : EngineObject::Name();
}

void Component::SetName(std::string value)
{
    Owner().SetName(std::move(value));
}

void Component::SetEnabled(bool value)
{
    RequireAlive();
    if (std::exchange(enabled, value) != value)
        Refresh();
}

void LogHookFailure(const Component& component, const std::exception& failure)
{
    const TypeInfo& type = TypeOf(component);
    std::vector<std::string> unset;
    if (const auto* null = dynamic_cast<const NullReferenceError*>(&failure); null && null->expected)
        type.ForEachMember([&](const MemberInfo& member) {
            // Keeps only saved handles of exactly the type that the failed access expected; the
            // empty ones among them are listed, as in "(target is not set)".
            if (!member.saved || member.type->kind != ValueKind::Object || !member.type->described ||
                *member.type->described != *null->expected)
                return;
            ValueFrame frame;
            auto* self = static_cast<Object*>(const_cast<Component*>(&component));
            if (!*static_cast<const RefBase*>(member.Read(self, frame)))
                unset.push_back(member.name);
        });

    std::string text = fmt::format("{} on \"{}\": {}", type.name, component.Name(), failure.what());
    if (!unset.empty())
        text += fmt::format(" ({} {} not set)", Join(unset, ", "), unset.size() == 1 ? "is" : "are");
    Log::Write({LogType::Exception, std::move(text), StackTraceOf(failure)});
}

void Component::Refresh()
{
    // Asked anew after every hook, which may have changed the answer.
    const auto isActive = [this] { return owner && owner->activeInHierarchy && !IsDying(); };

    if (!created && isActive())
    {
        // Set before the hook, so a Refresh from within OnCreate does not call it a second time.
        created = true;
        GuardedHook(*this, [&] { OnCreate(); });
    }

    if (!isActive())
        StopAllRoutines();

    if (running == (enabled && isActive()))
        return;
    // Flipped before the hook runs, so the hook may change the flags itself: if OnEnable calls
    // SetEnabled(false), the inner Refresh finds running true, turns it false and calls OnDisable,
    // all before OnEnable returns.
    running = !running;
    if (running)
    {
        State<HookSchedule>().Add(*this);
        GuardedHook(*this, [&] { OnEnable(); });
    }
    else
    {
        State<HookSchedule>().Remove(*this);
        GuardedHook(*this, [&] { OnDisable(); });
    }
}

void Component::Dismantle()
{
    // From here on the component is dying, so Refresh sees it as inactive, stops its routines and
    // calls OnDisable if it was running. The owner is let go last because OnDisable and OnDestroy
    // may still use it.
    BeginDestruction();
    Refresh();
    RunOnDestroy();
    if (owner)
        std::erase(owner->components, this);
    Detach();
}

void Component::RunOnDestroy()
{
    if (created)
        GuardedHook(*this, [&] { OnDestroy(); });
    CancelCalls();
}

void Component::Detach()
{
    owner = nullptr;
    FinishDestruction();
}

void Component::Run(FrameHook hook)
{
    switch (hook)
    {
    case FrameHook::PhysicsStep: return OnPhysicsStep();
    case FrameHook::Frame: return OnFrame();
    case FrameHook::LateFrame: return OnLateFrame();
    case FrameHook::Gui: return OnGui();
    }
}

void Component::SkipFromNowOn(FrameHook hook)
{
    // Reached from the default hooks, whose being called shows that there is no override; the
    // component then leaves that hook's list.
    lacksHook[static_cast<std::size_t>(hook)] = true;
    State<HookSchedule>().Remove(*this, hook);
}

void Component::OnPhysicsStep()
{
    SkipFromNowOn(FrameHook::PhysicsStep);
}

void Component::OnFrame()
{
    SkipFromNowOn(FrameHook::Frame);
}

void Component::OnLateFrame()
{
    SkipFromNowOn(FrameHook::LateFrame);
}

void Component::OnGui()
{
    SkipFromNowOn(FrameHook::Gui);
}

Component::Tasks& Component::GetTasks()
{
    if (!tasks)
        tasks = std::make_unique<Tasks>();
    return *tasks;
}

StartedRoutine Component::StartRoutine(Routine routine)
{
    if (routine->started)
        throw InvalidOperationError("The routine has been started already");

    // A refused routine is stopped, so the caller gets back one that has ended, not one that waits
    // forever. A dying component refuses without an error line.
    if (!Owner().ActiveInHierarchy() || IsDying())
    {
        if (!IsDying())
            Log::Error(fmt::format("A routine cannot start on \"{}\", which is inactive", Name()));
        routine.Stop();
        return routine;
    }

    std::vector<Routine>& routines = GetTasks().routines;
    std::erase_if(routines, [](const Routine& earlier) { return !earlier.IsRunning(); });
    // Listed before it runs, so that StopAllRoutines called from its first stretch reaches it too.
    routines.push_back(routine);
    routine->Continue();
    return routine;
}

void Component::StopAllRoutines()
{
    // The list is emptied first, so a change to it while a routine is being stopped does not
    // disturb the loop.
    if (tasks)
        for (const Routine& routine : std::exchange(tasks->routines, {}))
            routine.Stop();
}

void Component::CallLater(std::string_view method, float delay)
{
    CallRepeating(method, delay, 0);
}

void Component::CallRepeating(std::string_view method, float delay, float interval)
{
    RequireAlive();
    // Looked up now, so a wrong name throws at the caller instead of failing when the call falls
    // due.
    if (const MemberInfo* member = TypeOf(*this).Find(method); !member || !member->IsMethod())
        throw ArgumentError(fmt::format("{} has no method \"{}\"", TypeOf(*this).name, method));
    if (IsDying())
        return;

    std::vector<Tasks::Call>& calls = GetTasks().calls;
    std::erase_if(calls, [](const Tasks::Call& call) { return !call.routine.IsRunning(); });
    calls.push_back({std::string(method), interval > 0, RepeatCall(std::string(method), delay, interval)});
    calls.back().routine->Continue();
}

// Takes the name by value, because the coroutine outlives the caller's string view.
Routine Component::RepeatCall(std::string method, float delay, float interval)
{
    // The next time counts from the planned one, so lateness does not add up: due at 11 and run at
    // 11.02, with an interval of 0.5, it aims for 11.5. Had it run only at 12.3, the missed times
    // would be skipped and the next call due at 12.3.
    for (double due = Time::Now() + delay;; due = std::max(due + interval, Time::Now()))
    {
        co_await Seconds(static_cast<float>(due - Time::Now()));
        Guarded([&] { CallByName(*this, method); });
        if (!(interval > 0))
            break;
    }
}

void Component::CancelCalls(std::string_view method)
{
    // Stopped calls stay in the list until CallRepeating next clears it out.
    if (tasks)
        for (const Tasks::Call& call : tasks->calls)
            if (method.empty() || call.method == method)
                call.routine.Stop();
}

bool Component::HasPendingCall(std::string_view method) const
{
    return tasks && std::ranges::any_of(tasks->calls, [&](const Tasks::Call& call) {
               // While a one-off method runs, its call no longer counts as pending; a repeating
               // one still does, as it will come again.
               const bool stillToCome = call.routine.IsRunning() && (call.repeats || !call.routine->running);
               return stillToCome && (method.empty() || call.method == method);
           });
}
