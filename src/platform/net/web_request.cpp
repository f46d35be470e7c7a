/*
 * Loads what a URL names into memory on a background job, for scripts to poll or wait for. The
 * constructor starts `Fetch`, which shares no data with the request. `BlockUntilDone` takes over
 * the result once the job has ended, and `Outcome` does so without waiting. Errors in `Fetch`
 * become the text in `failure`.
 */
#include "platform/net/web_request.h"

#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/net/http.h"
#include "platform/reflect/registry.h"

namespace
{
constexpr std::string_view FileScheme = "file://";
constexpr float LongestWait = 24 * 60 * 60;

/// Any number, NaN included, as a time that a clock can add.
std::chrono::milliseconds Span(float seconds)
{
    // NaN fails the comparison and becomes 0, and 1e30 becomes 86400 seconds. Rounding up keeps a
    // tiny time such as 0.0001 seconds at 1 ms, not 0.
    const std::chrono::duration<float> span(seconds > 0 ? std::min(seconds, LongestWait) : 0);
    return std::chrono::ceil<std::chrono::milliseconds>(span);
}
} // namespace

void WebRequest::Describe(Registry& types)
{
    types.Class<WebRequest, Waitable>("WebRequest")
        .Constructor<std::string, float>()
        .Defaults(0.0f)
        .Property("url", &WebRequest::Url)
        .Property("error", &WebRequest::Failure)
        .Property("status", &WebRequest::Status)
        .Property("bytes", &WebRequest::Body)
        .Property("text", &WebRequest::Text)
        .Method("Abort", &WebRequest::Abort);
}

WebRequest::WebRequest(std::string url, float timeout, std::size_t largestBody) : url(std::move(url))
{
    // The parameter `url` has been moved from, so the member is bound. `bind_front` copies it, and
    // the job does not depend on this object.
    job.emplace(std::bind_front(Fetch, this->url, timeout, largestBody));
}

bool WebRequest::BlockUntilDone(float seconds) const
{
    if (job && job->WaitFor(Span(seconds)))
    {
        // Taken only once: without a job the request is done, and later calls return true at once.
        result = job->Take();
        job.reset();
    }
    return !job;
}

void WebRequest::Abort()
{
    // A result that has already arrived is kept.
    if (IsDone())
        return;
    job.reset();
    result.failure = url + ": the request was aborted";
}

std::string WebRequest::Text() const
{
    return std::string(WithoutByteOrderMark(Body()));
}

const WebRequest::Result& WebRequest::Outcome() const
{
    BlockUntilDone(0);
    return result;
}

// A `timeout` of 0 or less sets no total limit, though the silence limit still holds. Files have
// no time limit.
WebRequest::Result WebRequest::Fetch(const std::string& url, float timeout, std::size_t largestBody,
                                     const std::stop_token& stop)
{
    Result result;
    const auto append = [&](std::string_view piece) {
        ThrowIfStopped(stop);
        // Checked before the piece is added, so the body never grows past the limit. A body of
        // exactly `largestBody` bytes still fits.
        if (result.body.size() + piece.size() > largestBody)
            throw IoError(url + ": too large to be read into memory");
        result.body += piece;
    };
    const auto noteStatus = [&](const HttpAnswer& answer) {
        result.status = answer.status;
        // The body is wanted whatever the status: a 404 has its page in `body` as well as a text
        // in `failure`.
        return true;
    };

    try
    {
        if (url.starts_with(FileScheme))
        {
            // Opening a pipe or a device could block for ever.
            const std::string path = url.substr(FileScheme.size());
            if (!FileExists(path))
                throw IoError(url + ": no such file");

            FileReader file(path);
            for (std::string_view piece; !(piece = file.NextPiece()).empty();)
                append(piece);
            result.status = HttpStatus::Ok;
        }
        else
            HttpGet({.url = url, .totalLimit = timeout > 0 ? std::optional(Span(timeout)) : std::nullopt}, noteStatus,
                    append, stop);

        if (result.status >= HttpStatus::BadRequest)
            result.failure = fmt::format("{}: HTTP status {}", url, result.status);
    }
    catch (const std::exception& failure)
    {
        // The status and the part of the body that had arrived stay in the result.
        result.failure = failure.what();
    }
    return result;
}
