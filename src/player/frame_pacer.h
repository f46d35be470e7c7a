#pragma once

#include <chrono>

/// Spaces frames evenly in real time.
class FramePacer
{
public:
    /// Sleeps until the next frame is due, and answers the seconds since the last. Lost time is not made up for.
    float AwaitFrame(int framesPerSecond);

private:
    using Moment = std::chrono::steady_clock::time_point;

    Moment last = std::chrono::steady_clock::now();
    Moment due; ///< Long past at first: the first frame does not wait.
};
