/*
 * Fetches one file over HTTP and installs it, blocking until it ends, and turns each failure into
 * a result code. The first request asks for the whole file unless it is unchanged; a 304 leads to
 * a range request for the rest. If the rest does not fit, or the joined file turns out bad, the
 * whole is fetched once more. A callback judges each answer, and sets up the content and the
 * shared counters for a body it accepts.
 */
#include "packs/transfer/transfer.h"

#include "packs/transfer/download_content.h"
#include "platform/assets/pack.h"
#include "platform/base/background_job.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "platform/net/http.h"

#include <fmt/core.h>

namespace
{
/// The server answered, but not with the file.
struct Refusal
{
    TransferError code;
};

std::string PathIn(const std::string& root, const std::string& name)
{
    // `FileInFolder` would turn an empty root and "a" into "/a", at the top of the file system.
    if (root.empty())
        throw ArgumentError("A folder to download into expected.");
    RequireSafeName(name);
    return FileInFolder(root, name);
}

class Transfer
{
public:
    Transfer(const TransferOrder& order, TransferProgress& progress, const std::stop_token& stop)
        : order(order), progress(progress), stop(stop), content(PathIn(order.root, order.name), stop)
    {}

    void Run()
    {
        if (!FetchWholeIfChanged())
        {
            // A false from either call leads to one fresh fetch, whose own format failure is not
            // caught here and ends the run.
            if (FetchRest() && TryInstall())
                return;
            content.Restart();
            FetchWholeIfChanged();
        }
        Install();
    }

private:
    /// False when the server says that the kept bytes are still those of its file.
    bool FetchWholeIfChanged()
    {
        return Get({.ifModifiedSince = content.LastModified()}, [this](const HttpAnswer& answer) {
            if (answer.status == HttpStatus::NotModified && content.LastModified())
                return false;
            if (answer.status != HttpStatus::Ok)
                throw Refusal{answer.status == HttpStatus::NotFound ? TransferError::NotFound
                                                                    : TransferError::NoResponse};
            return AcceptWhole(answer);
        });
    }

    /// False when what the server offers does not continue the kept bytes.
    bool FetchRest()
    {
        return Get({.rangeStart = content.Size()}, [this](const HttpAnswer& answer) {
            switch (answer.status)
            {
            case HttpStatus::Ok: return AcceptWhole(answer);
            // `Continues` has to come first: it makes sure of the range and the file length that
            // `AcceptRest` dereferences.
            case HttpStatus::PartialContent: return Continues(answer) && AcceptRest(*answer.range);
            case HttpStatus::RangeNotSatisfiable: return false;
            case HttpStatus::NotModified: throw Refusal{TransferError::Abort};
            default: throw Refusal{TransferError::NoResponse};
            }
        });
    }

    // A range that starts elsewhere would leave a gap or an overlap, and another date would join
    // two versions of the file.
    bool Continues(const HttpAnswer& answer) const
    {
        // Without the file's length, a range that stops short could not be told from a complete one.
        return answer.range && answer.range->start == content.Size() && answer.range->fileLength &&
               answer.lastModified == content.LastModified();
    }

    bool AcceptWhole(const HttpAnswer& answer)
    {
        content.Restart(answer.lastModified);
        // An unknown length becomes 0, which switches off the size check in `Get`.
        progress.length = answer.contentLength.value_or(0);
        progress.received = progress.kept = 0;
        return true;
    }

    bool AcceptRest(const HttpAnswer::Range& range)
    {
        content.Resume();
        // With 300 bytes kept of 1000, the length is 1000 and 300 are kept; `Receive` counts the
        // other 700.
        progress.length = *range.fileLength;
        progress.kept = content.Size();
        return true;
    }

    /// Answers whether the body was accepted, and is therefore now complete.
    bool Get(HttpRequest request, const std::function<bool(const HttpAnswer&)>& accept)
    {
        request.url = order.url + order.name;
        request.silenceLimit = order.silenceLimit;
        request.lowSpeedLimit = order.lowSpeedLimit;

        // Stays false when `accept` throws, as the assignment is then never reached. Once it is
        // true, a body that breaks off leaves its bytes in place for a later run.
        bool accepted = false;
        try
        {
            HttpGet(
                request, [&](const HttpAnswer& answer) { return accepted = accept(answer); },
                std::bind_front(&Transfer::Receive, this), stop);
        }
        catch (...)
        {
            if (!accepted && !stop.stop_requested())
                content.Restart();
            throw;
        }

        // Compares the whole content, kept bytes included, so it holds for both kinds of body: 900
        // stored of 1000 is an error.
        if (accepted && progress.length != 0 && content.Size() != progress.length)
            throw NetworkError(
                fmt::format("{}: {} bytes expected, got {}", request.url, progress.length.load(), content.Size()));
        return accepted;
    }

    void Receive(std::string_view bytes)
    {
        ThrowIfStopped(stop);
        content.Append(bytes);
        progress.received += std::ssize(bytes);
    }

    /// After a resume, a bad file may be the fault of the kept bytes rather than of the server.
    bool TryInstall()
    try
    {
        Install();
        return true;
    }
    catch (const FormatError&)
    {
        return false;
    }

    void Install()
    try
    {
        if (order.delivery.unpackedName.empty())
        {
            // Entry names are checked before the pack may replace the installed file.
            RequireDistinctNames(content);
            content.Install(order.delivery.md5);
        }
        else
            InstallUnpacked();
    }
    catch (const FormatError&)
    {
        content.Restart();
        throw;
    }

    void InstallUnpacked()
    {
        DownloadContent unpacked(PathIn(order.root, order.delivery.unpackedName), stop);
        // Pieces are appended, so output left by an earlier unpacking must not come before them.
        unpacked.Restart();
        LzmaDecompressInPieces(content.TempFileFullName(), std::bind_front(&DownloadContent::Append, &unpacked), stop);
        RequireDistinctNames(unpacked);
        unpacked.Install(order.delivery.md5);
        // Comes last, so that a failure of another kind before it leaves the compressed body for
        // another try.
        content.Restart();
    }

    void RequireDistinctNames(const DownloadContent& file) const
    {
        if (order.delivery.pack)
            RequireDistinctEntryNames(file.TempFileFullName());
    }

    const TransferOrder& order;
    TransferProgress& progress;
    const std::stop_token& stop;
    DownloadContent content;
};

std::string DetailsOf(const std::exception& failure)
{
    return fmt::format("{}\n{}", failure.what(), StackTraceOf(failure));
}
} // namespace

std::string_view NameOf(TransferError code)
{
    // Indexed by the enumerator's value, so the order must match: `TimeOut` is 4 and finds the
    // fifth name.
    constexpr std::string_view Names[] = {"None",    "Cancel", "NoResponse", "DownloadError",
                                          "TimeOut", "Abort",  "NotFound"};
    return Names[static_cast<std::size_t>(code)];
}

std::string FileInFolder(const std::string& root, const std::string& name)
{
    return root + (root.ends_with('/') ? "" : "/") + name;
}

// The `try` spans the constructor too, so a bad folder or name also ends as a result. Handlers are
// tried in order, so the general one must stay last.
TransferResult RunTransfer(const TransferOrder& order, TransferProgress& progress, const std::stop_token& stop)
try
{
    Transfer(order, progress, stop).Run();
    return {};
}
catch (const Refusal& refusal)
{
    return {refusal.code};
}
catch (const StoppedError&)
{
    return {TransferError::Cancel};
}
catch (const TimeoutError&)
{
    return {TransferError::TimeOut};
}
catch (const ArgumentError& failure)
{
    // `NeverAnswered` does not count `NoResponse`, so a bad argument is not mistaken for a lost
    // connection.
    return {TransferError::NoResponse, DetailsOf(failure)};
}
catch (const std::exception& failure)
{
    return {TransferError::DownloadError, DetailsOf(failure)};
}
