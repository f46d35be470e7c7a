#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>

enum class TransferError
{
    None,
    Cancel,
    NoResponse,
    DownloadError,
    TimeOut,
    Abort,
    NotFound,
};

std::string_view NameOf(TransferError code);

/// Whether a transfer that ended with `code`, having learnt that the body is `length` bytes long (0 while unknown),
/// never heard from the server: most likely there is no connection.
inline bool NeverAnswered(TransferError code, std::int64_t length)
{
    return (code == TransferError::DownloadError || code == TransferError::TimeOut) && length == 0;
}

/// `name` inside the folder `root`, with one "/" between them.
std::string FileInFolder(const std::string& root, const std::string& name);

/// What has to be done with a body before it may replace the installed file.
struct Delivery
{
    std::string md5; ///< Of the file that is installed, in any letter case. Empty when it is not known.

    /// When set, the body is compressed, and only what it unpacks to is installed, under this name.
    std::string unpackedName;

    /// What is installed is a pack, which has to open as one.
    bool pack = false;
};

struct TransferOrder
{
    std::string url;
    std::string root;
    std::string name; ///< Appended to both `url` and `root`.
    Delivery delivery;
    std::chrono::milliseconds silenceLimit;
    std::int64_t lowSpeedLimit = 0; ///< See `HttpRequest`.
};

/// Written by the transfer's thread, read by any.
struct TransferProgress
{
    std::atomic<std::int64_t> length = 0;   ///< Of the whole body; 0 while it is unknown.
    std::atomic<std::int64_t> received = 0; ///< Without the bytes that an earlier attempt left.
    std::atomic<std::int64_t> kept = 0;     ///< Those bytes, when this attempt goes on from them.
};

struct TransferResult
{
    TransferError code = TransferError::None;
    std::string details; ///< For the log, where the code does not say it all.
};

/// Fetches one file, going on from what an earlier attempt left where the server vouches for it, and blocks until the
/// file is installed. After any other ending the installed file is as it was. A `stop` gives `Cancel`.
TransferResult RunTransfer(const TransferOrder& order, TransferProgress& progress, const std::stop_token& stop);
