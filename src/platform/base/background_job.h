#pragma once

#include "platform/base/errors.h"

#include <chrono>
#include <future>
#include <thread>

/// Work that was given up because its owner asked it to stop.
struct StoppedError : Error
{
    using Error::Error;
};

inline void ThrowIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested())
        throw StoppedError("The work was stopped.");
}

/// Work on a thread of its own, which must touch no `Object` and must heed its stop token: the destructor requests the
/// stop and waits for the thread.
template <class Result>
class BackgroundJob
{
public:
    template <std::invocable<std::stop_token> Work>
    explicit BackgroundJob(Work work)
    {
        std::packaged_task<Result(std::stop_token)> task(std::move(work));
        result = task.get_future();
        thread = std::jthread(std::move(task));
    }

    bool IsDone() const { return WaitFor({}); }

    /// Blocks for at most `time`; answers whether the work has ended.
    bool WaitFor(std::chrono::duration<float> time) const { return result.wait_for(time) == std::future_status::ready; }

    void RequestStop() { thread.request_stop(); }

    /// Waits for the end, and gives the result or rethrows the failure. It is the last call on the job.
    Result Take()
    {
        thread.join();
        return result.get();
    }

private:
    std::future<Result> result;
    std::jthread thread;
};
