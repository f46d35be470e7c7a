#pragma once

#include "packs/transfer/transfer.h"
#include "platform/base/background_job.h"
#include "platform/base/callback.h"
#include "platform/base/event.h"

#include <optional>

class Registry;

/// A slot that runs one transfer at a time on a thread of its own. The slot itself, with its callbacks, belongs to the
/// main thread: it looks at its transfer once a frame. Destroying it ends the transfer without a word.
class HttpAsyDownload final : public Object
{
public:
    static void Describe(Registry& types);

    using emErrorCode = TransferError;

    /// Gets the number of new bytes; at the end of a successful transfer, 0.
    using NotifyCallback = Callback<void(Ref<HttpAsyDownload>, std::int64_t)>;
    using ErrorCallback = Callback<void(Ref<HttpAsyDownload>)>;

    static constexpr std::chrono::milliseconds TIMEOUT_TIME{240000};

    explicit HttpAsyDownload(std::string url) : url(std::move(url)) {}

    /// Aborts what the slot is running. The last callback of a transfer may start the next.
    void Start(std::string root, std::string local_file_name, NotifyCallback notify, ErrorCallback error_cb,
               Delivery delivery = {});

    /// Both return once the transfer has ended and its last callback has run. They differ only in the code.
    void Cancel() { Stop(emErrorCode::Cancel); }
    void Abort() { Stop(emErrorCode::Abort); }

    const std::string& URL() const { return url; }
    const std::string& Root() const { return root; }
    const std::string& LocalName() const { return localName; }

    /// Where the file goes; nothing while the folder or the name is empty.
    std::optional<std::string> FullName() const;

    bool IsDone() const { return done; }
    emErrorCode ErrorCode() const { return errorCode; }

    /// See `TransferProgress`.
    std::int64_t Length() const { return progress.length; }
    std::int64_t CompletedLength() const { return completedLength; }
    std::int64_t KeptLength() const { return progress.kept; }

private:
    void Poll();
    void Stop(emErrorCode code);
    void ReportProgress(std::int64_t bytes);
    void End(const TransferResult& result);

    std::string url, root, localName;
    bool done = false;
    emErrorCode errorCode = emErrorCode::None;
    std::int64_t completedLength = 0;
    NotifyCallback notify_callback_;
    ErrorCallback error_callback_;

    TransferProgress progress;
    std::optional<BackgroundJob<TransferResult>> job; ///< Writes to `progress`, so it has to end first.
    Subscription eachFrame;
};

/// `State<TransferSettings>()`.
struct TransferSettings
{
    /// How long a server may be silent, before its answer or in the middle of it.
    std::chrono::milliseconds silenceLimit = HttpAsyDownload::TIMEOUT_TIME;

    /// In bytes per second: a server that stays slower than this for as long as the silence limit is also given up.
    std::int64_t lowSpeedLimit = 1024;
};
