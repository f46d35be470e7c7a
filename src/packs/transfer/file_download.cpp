/*
 * Wraps one transfer slot for a single file, so that a routine can wait for it. `Start` makes a
 * new slot from the names last set, and state, sizes and errors are read from that slot. Before
 * the first `Start` and after `Reset` there is none: the download is then not done, has no error
 * and reports sizes of 0.
 */
#include "packs/transfer/file_download.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"

#include <fmt/core.h>

void FileDownload::Describe(Registry& types)
{
    using Self = FileDownload;
    types.Class<Self, Waitable>("FileDownload")
        .Constructor<std::string, std::string, std::string>()
        .Property("URL", &Self::URL)
        .Property("RootPath", &Self::RootPath)
        .Property("FileName", &Self::FileName)
        .Property("IsDone", &Self::IsDone)
        .Property("IsFailed", &Self::IsFailed)
        .Property("ErrorCode", &Self::ErrorCode)
        .Property("CompletedSize", &Self::CompletedSize)
        .Property("TotalSize", &Self::TotalSize)
        .Internal("download_", &Self::download_)
        .Method("Start",
                [](Self& self, std::string md5) {
                    self.Start(std::move(md5));
                    return true; // A failure comes later, through `IsFailed`.
                })
        .Defaults(std::string())
        .Method("Reset", &Self::Reset)
        .Method("Cancel", &Self::Cancel)
        .Method("Abort", &Self::Abort);
}

FileDownload::FileDownload(std::string url, std::string root, std::string file_name)
{
    Reset(std::move(url), std::move(root), std::move(file_name));
}

void FileDownload::Start(std::string md5)
{
    // A slot logs a failure only for an owner that listens.
    download_ = New<HttpAsyDownload>(url);
    // No progress callback is given, since the sizes are read from the slot on demand.
    download_->Start(rootPath, fileName, {}, [](Ref<HttpAsyDownload>) {}, {.md5 = std::move(md5)});
    Log::Message(fmt::format("<color=blue>FILE</color>:\n{0}{1} \n=>\n{2}/{1}", url, fileName, rootPath));
}

void FileDownload::Reset(std::string newUrl, std::string root, std::string file_name)
{
    // Letting go of the last handle ends a running transfer without a callback.
    download_ = nullptr;
    url = std::move(newUrl);
    rootPath = std::move(root);
    fileName = std::move(file_name);
}

void FileDownload::Cancel()
{
    // Without a slot there is nothing to stop, and the download does not become done.
    if (download_)
        download_->Cancel();
}

void FileDownload::Abort()
{
    if (download_)
        download_->Abort();
}
