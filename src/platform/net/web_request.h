#pragma once

#include "platform/base/background_job.h"
#include "platform/scene/routine.h"

#include <optional>
#include <string>

/// A GET of a "file://", "http://" or "https://" URL into memory. It is under way from the moment it is made, and is
/// given up when its last handle goes. What follows "file://" is a path, taken as it is.
class WebRequest final : public Waitable
{
public:
    static void Describe(Registry& types);

    /// In bytes.
    static constexpr std::size_t LargestBody = 512 << 20;

    /// `timeout` is real seconds for the whole request. When it is not positive, only a long silence ends it. A body
    /// larger than `largestBody` bytes is a failure.
    explicit WebRequest(std::string url, float timeout = 0, std::size_t largestBody = LargestBody);

    bool IsDone() const override { return BlockUntilDone(0); }

    /// For callers that cannot wait for frames. Answers whether it was done within `seconds`.
    bool BlockUntilDone(float seconds) const;

    /// Ends an unfinished request at once, as failed.
    void Abort();

    const std::string& Url() const { return url; }

    /// Why it failed, an HTTP error status included. Nothing while it runs, and after a success.
    const std::optional<std::string>& Failure() const { return Outcome().failure; }

    /// 200 for a file that was read; 0 while there is no answer.
    int Status() const { return Outcome().status; }

    /// Empty until it is done. After a failure, what had arrived.
    const std::string& Body() const { return Outcome().body; }

    /// The body without a byte-order mark.
    std::string Text() const;

private:
    struct Result
    {
        int status = 0;
        std::string body;
        std::optional<std::string> failure;
    };

    static Result Fetch(const std::string& url, float timeout, std::size_t largestBody, const std::stop_token& stop);
    const Result& Outcome() const;

    std::string url;
    mutable Result result;
    mutable std::optional<BackgroundJob<Result>> job;
};
