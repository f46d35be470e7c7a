#pragma once

#include "platform/base/errors.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string_view>

/// No connection, a refused certificate, a body that broke off.
struct NetworkError : IoError
{
    using IoError::IoError;
};

struct TimeoutError : NetworkError
{
    using NetworkError::NetworkError;
};

namespace HttpStatus
{
inline constexpr int Ok = 200;
inline constexpr int PartialContent = 206;
inline constexpr int NotModified = 304;
inline constexpr int BadRequest = 400; ///< The first of the errors.
inline constexpr int NotFound = 404;
inline constexpr int RangeNotSatisfiable = 416;
} // namespace HttpStatus

struct HttpRequest
{
    std::string url; ///< "http://" or "https://". Blanks and letters outside ASCII in its path are escaped for you.

    /// How long the server may be silent, before its answer or in the middle of it.
    std::chrono::milliseconds silenceLimit = std::chrono::minutes(4);

    /// In bytes per second: a server that sends less than this over a stretch as long as the silence limit ends the
    /// request as a time-out too. 0 for no such limit.
    std::int64_t lowSpeedLimit = 0;
    std::optional<std::chrono::milliseconds> totalLimit;

    std::optional<std::chrono::sys_seconds> ifModifiedSince;
    std::optional<std::int64_t> rangeStart; ///< Asks for the bytes from here to the end.
};

/// The status and the headers of an answer, after any redirects.
struct HttpAnswer
{
    struct Range
    {
        std::int64_t start = 0;
        std::optional<std::int64_t> fileLength;
    };

    int status = 0;
    std::optional<std::int64_t> contentLength;
    std::optional<Range> range;
    std::optional<std::chrono::sys_seconds> lastModified;
};

/// `text` as a value of a query: every byte but letters, digits and "-._~" is escaped.
std::string PercentEncoded(std::string_view text);

/// Makes a GET on a connection of its own and blocks until it has ended. `onAnswer` says whether the body is wanted,
/// and `onBody` then gets it piece by piece; a failure of either reaches the caller. Certificates are verified, and a
/// redirect can only lead to another HTTP or HTTPS address.
/// Throws `NetworkError`, `ArgumentError` for a URL of another scheme, or `StoppedError` as soon as `stop` is
/// requested.
void HttpGet(const HttpRequest& request, const std::function<bool(const HttpAnswer&)>& onAnswer,
             const std::function<void(std::string_view)>& onBody, const std::stop_token& stop);
