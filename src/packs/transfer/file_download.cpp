#include "packs/transfer/file_download.h"

#include "platform/base/log.h"

#include <fmt/core.h>

FileDownload::FileDownload(std::string url, std::string root, std::string file_name)
{
    Reset(std::move(url), std::move(root), std::move(file_name));
}

void FileDownload::Start(std::string md5)
{
    // A slot logs a failure only for an owner that listens.
    download_.emplace(url).Start(rootPath, fileName, {}, [](HttpAsyDownload&) {}, {.md5 = std::move(md5)});
    Log::Message(fmt::format("<color=blue>FILE</color>:\n{0}{1} \n=>\n{2}{1}", url, fileName, rootPath));
}

void FileDownload::Reset(std::string newUrl, std::string root, std::string file_name)
{
    download_.reset();
    url = std::move(newUrl);
    rootPath = std::move(root);
    fileName = std::move(file_name);
}

void FileDownload::Cancel()
{
    if (download_)
        download_->Cancel();
}

void FileDownload::Abort()
{
    if (download_)
        download_->Abort();
}
