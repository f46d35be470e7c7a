#pragma once

#include "packs/transfer/http_asy_download.h"
#include "platform/scene/routine.h"

/// Fetches `url` + `file_name` into the folder `root`. A routine can `co_await` it once it is started. It is given up
/// when its last handle goes.
class FileDownload final : public Waitable
{
public:
    static void Describe(Registry& types);

    FileDownload(std::string url, std::string root, std::string file_name);

    /// When `md5` is given, a body with another digest is a failure.
    void Start(std::string md5 = {});

    /// Gives up a running transfer and takes new names.
    void Reset(std::string url, std::string root, std::string file_name);

    void Cancel();
    void Abort();

    const std::string& URL() const { return url; }
    const std::string& RootPath() const { return rootPath; }
    const std::string& FileName() const { return fileName; }

    bool IsDone() const override { return download_ && download_->IsDone(); }
    bool IsFailed() const { return ErrorCode() != TransferError::None; }
    TransferError ErrorCode() const { return download_ ? download_->ErrorCode() : TransferError::None; }
    std::int64_t CompletedSize() const { return download_ ? download_->CompletedLength() : 0; }
    std::int64_t TotalSize() const { return download_ ? download_->Length() : 0; }

private:
    std::string url, rootPath, fileName;
    Ref<HttpAsyDownload> download_;
};
