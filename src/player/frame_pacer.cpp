#include "player/frame_pacer.h"

#include <thread>
#include <utility>

float FramePacer::AwaitFrame(int framesPerSecond)
{
    using namespace std::chrono;
    due = std::max(due + nanoseconds(1s) / framesPerSecond, steady_clock::now());
    std::this_thread::sleep_until(due);

    const Moment now = steady_clock::now();
    return duration<float>(now - std::exchange(last, now)).count();
}
