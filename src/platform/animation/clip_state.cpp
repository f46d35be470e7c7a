/*
 * Keeps the position of one object in one clip as a count of seconds, and moves it on a step at a
 * time. Advance adds the step, collects the events it crossed, poses the object and sends the
 * events last, because a handler may seek, stop the clip or destroy the object. Every seek goes
 * through SetTime, whose counter tells Send that a handler has moved the clock.
 */
#include "platform/animation/clip_state.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
/// How far a sum of frame times may miss the moment it stands for.
constexpr double Rounding = 1e-5;
} // namespace

void ClipState::Describe(Registry& types)
{
    types.Class<ClipState>("ClipState")
        .Property("clip", &ClipState::Clip)
        .Property("name", &ClipState::Name)
        .Property("length", &ClipState::Length)
        .Property("time", &ClipState::Time, &ClipState::SetTime)
        .Property("normalizedTime", &ClipState::NormalizedTime, &ClipState::SetNormalizedTime)
        .Field("speed", &ClipState::speed)
        .Field("enabled", &ClipState::enabled)
        .Internal("heldClip", &ClipState::clip)
        .Method("AddEvent",
                [](ClipState& self, Component& receiver, float time, std::string method, std::string argument) {
                    self.AddEvent(receiver, {time, std::move(method), std::move(argument)});
                });
}

ClipState::ClipState(AnimationClip& clip) : clip(clip)
{
    for (const ClipEvent& event : clip.Events())
        events.push_back({event, std::nullopt});
    SetTime(0);
}

void ClipState::SetTime(float value)
{
    if (!std::isfinite(value))
        throw ArgumentError("a finite time expected");
    time = value;
    // EventsBetween leaves out the lower end of its window, so the mark sits a hair early: after
    // SetTime(2) an event at 2 is still due.
    eventsSentUpTo = time - Rounding;
    ++jumps;
}

float ClipState::NormalizedTime() const
{
    return Length() > 0 ? static_cast<float>(time / Length()) : time > 0;
}

bool ClipState::IsOver() const
{
    return !clip->Loops() && (speed < 0 ? time <= Rounding : time >= Length());
}

void ClipState::Stop()
{
    enabled = false;
    SetTime(speed < 0 ? Length() : 0);
}

void ClipState::AddEvent(Component& receiver, ClipEvent event)
{
    events.push_back({std::move(event), receiver});
}

void ClipState::Show(SceneObject& root) const
{
    const double length = Length();
    // Rounding down also wraps a time below zero: at -0.25 in a clip of length 1 the pose is that
    // of 0.75.
    const double moment = clip->Loops() ? time - std::floor(time / length) * length : std::clamp(time, 0.0, length);
    clip->Sample(root, static_cast<float>(moment));
}

void ClipState::Advance(SceneObject& root, float seconds)
{
    std::vector<DueEvent> due;
    if (const float step = seconds * speed; std::isnormal(step))
    {
        time += step;
        // Without this a sum of 0.999995 in a clip of length 1 would not count as over until the
        // next frame.
        if (step > 0 && std::abs(time - Length()) <= Rounding)
            time = Length();
        due = EventsBetween(std::exchange(eventsSentUpTo, time + Rounding), time + Rounding);
        enabled = enabled && !IsOver();
    }
    Show(root);
    Send(due, root);
}

std::vector<ClipState::DueEvent> ClipState::EventsBetween(double from, double to) const
{
    std::vector<DueEvent> due;
    for (const AddressedEvent& addressed : events)
    {
        double latest = addressed.event.time;
        // Takes the event to its latest lap, so a step over several laps sends it once: time 0.25,
        // length 1 and `to` 3.5 give 3.25.
        if (clip->Loops() && to > latest)
            latest += std::floor((to - latest) / Length()) * Length();
        if (latest > from && latest <= to && addressed.event.time <= Length())
            due.push_back({addressed, latest});
    }
    std::ranges::stable_sort(due, {}, &DueEvent::time);
    return due;
}

void ClipState::Send(const std::vector<DueEvent>& due, SceneObject& root)
{
    // The first event always passes the test below, since no handler has run yet, so `due[i - 1]`
    // is never read at zero.
    const unsigned jumpsBefore = jumps;
    for (std::size_t i = 0; i < due.size() && !root.IsDestroyed(); ++i)
    {
        // Events of one moment all go out: one listener stopping the clip must not hide its end from another.
        if (jumps != jumpsBefore && due[i].time != due[i - 1].time)
            return;

        const ClipEvent& event = due[i].event;
        if (!due[i].receiver)
            root.SendMessage(event.method, event.argument);
        else if (const Ref<Component>& receiver = *due[i].receiver)
            Guarded([&] { CallByName(*receiver, event.method, event.argument); });
    }
}
