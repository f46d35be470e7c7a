#pragma once

#include <chrono>

/// Spaces frames evenly in real time.
class FramePacer
{
public:
    /// Of real time from the first frame, during which frames do not wait until one has drawn something.
    static constexpr std::chrono::seconds UnpacedStart{1};

    /// Sleeps until the next frame is due, and answers the seconds since the last. Lost time is not made up for. The
    /// black frames of a start, before anything `hasDrawn`, follow each other at once, so that its first picture
    /// comes sooner; for at most `UnpacedStart`, lest a game that never draws spin.
    float AwaitFrame(int framesPerSecond, bool hasDrawn);

private:
    using Moment = std::chrono::steady_clock::time_point;

    const Moment start = std::chrono::steady_clock::now();
    Moment last = start;
    Moment due; ///< Long past at first: the first frame does not wait.
};
