/*
 * Advances several clocks once per frame from one real frame time, and hands out fixed physics
 * steps that catch up with scaled time. BeginFrame has to come first in a frame, since
 * TakePhysicsStep compares against the time it sets. The functions of Time read one shared Clock,
 * and a new scale affects the clock from the next BeginFrame on.
 */
#include "platform/scene/clock.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

#include <fmt/core.h>

#include <algorithm>

void Clock::BeginFrame(float realDelta)
{
    ++frame;
    // A frame of 0.5 s counts as 1/3 s here, and at scale 2 gives a delta of 2/3 s, while realNow
    // still gains 0.5 s.
    unscaledDelta = std::clamp(realDelta, 0.0f, LongestFrame);
    delta = unscaledDelta * scale;
    realNow += realDelta;
    unscaledNow += unscaledDelta;
    now += delta;
}

bool Clock::TakePhysicsStep()
{
    // With now at 0.05 and physicsNow at 0 this is true twice, for 0.02 and 0.04, then false for
    // 0.06.
    const bool due = Time::HasReached(physicsNow + Time::FixedDeltaTime);
    if (due)
        physicsNow += Time::FixedDeltaTime;
    return due;
}

int Time::FrameCount()
{
    return State<Clock>().frame;
}

double Time::Now()
{
    return State<Clock>().now;
}

float Time::DeltaTime()
{
    const Clock& clock = State<Clock>();
    return clock.inPhysicsStep ? FixedDeltaTime : clock.delta;
}

double Time::UnscaledTime()
{
    return State<Clock>().unscaledNow;
}

float Time::UnscaledDeltaTime()
{
    return State<Clock>().unscaledDelta;
}

double Time::RealtimeSinceStartup()
{
    return State<Clock>().realNow;
}

bool Time::HasReached(double time)
{
    return !(Now() + Clock::Rounding < time);
}

float Time::Scale()
{
    return State<Clock>().scale;
}

void Time::SetScale(float scale)
{
    // Negated so that NaN is refused as well.
    if (!(scale >= 0 && scale <= 100))
        throw ArgumentError(fmt::format("a time scale from 0 to 100 expected, got {}", scale));
    State<Clock>().scale = scale;
}

void Time::Describe(Registry& types)
{
    types.Statics("Time")
        .StaticProperty("frameCount", &FrameCount)
        .StaticProperty("time", &Now)
        .StaticProperty("deltaTime", &DeltaTime)
        .StaticProperty("unscaledTime", &UnscaledTime)
        .StaticProperty("unscaledDeltaTime", &UnscaledDeltaTime)
        .StaticProperty("realtimeSinceStartup", &RealtimeSinceStartup)
        .Constant("fixedDeltaTime", FixedDeltaTime)
        .StaticProperty("timeScale", &Scale, &SetScale);
}
