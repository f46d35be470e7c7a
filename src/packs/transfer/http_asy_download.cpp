/*
 * Runs a transfer as a background job and brings its results to the main thread. `Start` launches
 * the job, and `Poll` turns the growth of the shared progress into callbacks and collects the
 * result. A normal end, a stop and a thread that cannot be created all pass through `End`, which
 * clears the slot before the last callback, so that the callback may call `Start`.
 */
#include "packs/transfer/http_asy_download.h"

#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

#include <fmt/core.h>

void HttpAsyDownload::Describe(Registry& types)
{
    using enum TransferError;
    types.Enum<TransferError>("HttpAsyDownload.emErrorCode", {{"None", None},
                                                              {"Cancel", Cancel},
                                                              {"NoResponse", NoResponse},
                                                              {"DownloadError", DownloadError},
                                                              {"TimeOut", TimeOut},
                                                              {"Abort", Abort},
                                                              {"NotFound", NotFound}});

    using Self = HttpAsyDownload;
    types.Class<Self>("HttpAsyDownload")
        .Constructor<std::string>()
        .Constant("TIMEOUT_TIME", static_cast<int>(TIMEOUT_TIME.count()))
        .Property("URL", &Self::URL)
        .Property("Root", &Self::Root)
        .Property("LocalName", &Self::LocalName)
        .Property("FullName", &Self::FullName)
        .Property("IsDone", &Self::IsDone)
        .Property("ErrorCode", &Self::ErrorCode)
        .Property("Length", &Self::Length)
        .Property("CompletedLength", &Self::CompletedLength)
        .Internal("notify_callback_", &Self::notify_callback_)
        .Internal("error_callback_", &Self::error_callback_)
        .Method("Start",
                [](Self& self, std::string root, std::string local_file_name, NotifyCallback notify,
                   ErrorCallback error_cb) {
                    self.Start(std::move(root), std::move(local_file_name), std::move(notify), std::move(error_cb));
                })
        .Method("Cancel", &Self::Cancel)
        .Method("Abort", &Self::Abort);
}

void HttpAsyDownload::Start(std::string rootFolder, std::string local_file_name, NotifyCallback notify,
                            ErrorCallback error_cb, Delivery delivery)
{
    // A loop, because the callback that `Abort` runs may start another transfer on this slot,
    // which must end too.
    while (job)
        Abort();

    root = std::move(rootFolder);
    localName = std::move(local_file_name);
    done = false;
    errorCode = emErrorCode::None;
    // No job is running here, so nothing else writes to `progress` during the reset.
    progress.length = progress.received = progress.kept = completedLength = 0;
    notify_callback_ = std::move(notify);
    error_callback_ = std::move(error_cb);

    const TransferSettings& settings = State<TransferSettings>();
    const TransferOrder order{url, root, localName, std::move(delivery), settings.silenceLimit, settings.lowSpeedLimit};
    try
    {
        // The job gets its own copy of the order but only a reference to `progress`, a member of
        // this slot.
        job.emplace(std::bind_front(RunTransfer, order, std::ref(progress)));
    }
    catch (const std::system_error& noThread)
    {
        // Counts as a server that did not answer; the error callback runs before `Start` returns.
        return End({emErrorCode::NoResponse, noThread.what()});
    }
    eachFrame = Engine::Current().On(Stage::Input).Subscribe([this] { Poll(); });
}

std::optional<std::string> HttpAsyDownload::FullName() const
{
    if (root.empty() || localName.empty())
        return std::nullopt;
    return FileInFolder(root, localName);
}

void HttpAsyDownload::Poll()
{
    const Ref<HttpAsyDownload> self = this; // A callback may let go of the last other handle.
    // Only what is new since the last report: with 3000 bytes reported and 5000 received, the
    // callback gets 2000.
    if (const std::int64_t bytes = progress.received - completedLength; bytes > 0)
        ReportProgress(bytes);

    // The callback may have stopped the slot, and bytes that came meanwhile are reported before the end.
    if (job && job->IsDone() && progress.received <= completedLength)
        End(job->Take());
}

void HttpAsyDownload::Stop(emErrorCode code)
{
    if (!job)
    {
        // An idle slot only becomes done; its error code stays and no callback runs.
        done = true;
        return;
    }

    job->RequestStop();
    TransferResult result = job->Take();
    // The job knows only one kind of stop, so the caller's code replaces it here. A transfer that
    // ended by itself just before keeps its own result, even success.
    if (result.code == emErrorCode::Cancel)
        result.code = code;
    End(result);
}

void HttpAsyDownload::ReportProgress(std::int64_t bytes)
{
    // Counted before the callback, which may read the length or start a transfer that sets it to
    // 0.
    completedLength += bytes;
    // Calls a copy, because the callback may replace the member through `Start` or `Stop` while it
    // runs.
    if (const NotifyCallback notify = notify_callback_)
        notify(this, bytes);
}

void HttpAsyDownload::End(const TransferResult& result)
{
    // Keeps the slot alive if a callback drops the last other handle.
    const Ref<HttpAsyDownload> self = this;
    job.reset();
    eachFrame = {};
    errorCode = result.code;
    done = true;

    // Taken out before they are called, so that callbacks set by a nested `Start` are not wiped
    // afterwards.
    const NotifyCallback notify = std::exchange(notify_callback_, {});
    const ErrorCallback reportError = std::exchange(error_callback_, {});
    if (!result.details.empty())
        Log::Error(fmt::format("HttpAsyDownload - \"{}\" download failed!\nMessage:{}", localName, result.details));

    if (errorCode == emErrorCode::None && notify)
        notify(this, 0);
    else if (errorCode != emErrorCode::None && reportError)
    {
        Log::Error(fmt::format("{}{}\n==>{}", url, localName, NameOf(errorCode)));
        reportError(this);
    }
}
