#pragma once

#include "platform/base/event.h"
#include "platform/base/state.h"

/// Gives whatever animates its turn once a frame, after the tweens: `State<AnimationSchedule>()`.
class AnimationSchedule
{
public:
    AnimationSchedule();

    /// `advance` is given the frame's scaled time. One that is added during the others' turn waits for the next frame.
    Subscription Add(Callback<void(float)> advance);

private:
    void Advance();

    std::vector<Callback<void(float)>> entries;
    Subscription turn;
};
