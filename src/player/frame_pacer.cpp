/*
 * Sleeps between frames by a steady clock and measures the real time from one to the next.
 */
#include "player/frame_pacer.h"

#include <thread>
#include <utility>

float FramePacer::AwaitFrame(int framesPerSecond, bool hasDrawn)
{
    using namespace std::chrono;
    const Moment now = steady_clock::now();
    if (hasDrawn || now - start >= UnpacedStart)
    {
        // At 50 frames a second `due` moves on by 20 ms. If that is already past, `now` takes its
        // place, so a late frame is not followed by a burst.
        due = std::max(due + nanoseconds(1s) / framesPerSecond, now);
        std::this_thread::sleep_until(due);
    }
    else
        due = now;

    const Moment then = steady_clock::now();
    return duration<float>(then - std::exchange(last, then)).count();
}
