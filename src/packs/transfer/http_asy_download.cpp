#include "packs/transfer/http_asy_download.h"

#include "platform/scene/engine.h"

#include <fmt/core.h>

void HttpAsyDownload::Start(std::string root, std::string local_file_name, NotifyCallback notify,
                            ErrorCallback error_cb, Delivery delivery)
{
    while (job)
        Abort();

    localName = std::move(local_file_name);
    done = false;
    errorCode = emErrorCode::None;
    progress.length = progress.received = completedLength = 0;
    notify_callback_ = std::move(notify);
    error_callback_ = std::move(error_cb);

    const TransferSettings& settings = State<TransferSettings>();
    const TransferOrder order{
        url, std::move(root), localName, std::move(delivery), settings.silenceLimit, settings.lowSpeedLimit};
    try
    {
        job.emplace(std::bind_front(RunTransfer, order, std::ref(progress)));
    }
    catch (const std::system_error& noThread)
    {
        return End({emErrorCode::NoResponse, noThread.what()});
    }
    eachFrame = Engine::Current().On(Stage::Input).Subscribe([this] { Poll(); });
}

void HttpAsyDownload::Poll()
{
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
        done = true;
        return;
    }

    job->RequestStop();
    TransferResult result = job->Take();
    if (result.code == emErrorCode::Cancel)
        result.code = code;
    End(result);
}

void HttpAsyDownload::ReportProgress(std::int64_t bytes)
{
    completedLength += bytes;
    if (const NotifyCallback notify = notify_callback_)
        notify(*this, bytes);
}

void HttpAsyDownload::End(const TransferResult& result)
{
    job.reset();
    eachFrame = {};
    errorCode = result.code;
    done = true;

    const NotifyCallback notify = std::exchange(notify_callback_, {});
    const ErrorCallback reportError = std::exchange(error_callback_, {});
    if (!result.details.empty())
        Log::Error(fmt::format("HttpAsyDownload - \"{}\" download failed!\nMessage:{}", localName, result.details));

    if (errorCode == emErrorCode::None && notify)
        notify(*this, 0);
    else if (errorCode != emErrorCode::None && reportError)
    {
        Log::Error(fmt::format("{}{}\n==>{}", url, localName, NameOf(errorCode)));
        reportError(*this);
    }
}
