#pragma once

#include "platform/base/digest.h"
#include "platform/base/growing_file.h"

#include <chrono>
#include <optional>

class Registry;

/// The partial file of one transfer: the bytes so far, beside the file they are to become. When it is closed
/// unfinished, a trailer with the server's time of those bytes lets a later transfer go on from them; bytes without
/// such a time are removed.
class DownloadContent
{
public:
    /// Scripts see its constants and the numbers of its states; its objects belong to the transfer's thread.
    static void Describe(Registry& types);

    static constexpr char TEMP_EXTENSION_NAME[] = ".download";
    static constexpr std::int64_t FILE_LAST_MODIFIED_SIZE = 32;

    using ServerTime = std::optional<std::chrono::sys_seconds>;

    /// The bytes of the file that an unfinished transfer has left for a later one to go on from; 0 without any.
    static std::int64_t KeptSize(const std::string& fileFullName);

    /// Takes over what an earlier transfer has left. Throws `IoError`.
    DownloadContent(std::string fileFullName, std::stop_token stop);
    ~DownloadContent();

    const std::string& FileFullName() const { return fileFullName; }
    std::string TempFileFullName() const { return fileFullName + TEMP_EXTENSION_NAME; }
    std::int64_t Size() const { return file->Size(); }

    /// Nothing when the bytes cannot be resumed.
    const ServerTime& LastModified() const { return lastModified; }

    /// One of these two comes before the first `Append`. `Restart` drops the bytes so far.
    void Restart(ServerTime time = {});
    void Resume();

    /// Throws `IoError`, having dropped the bytes so far.
    void Append(std::string_view bytes);

    /// Puts the bytes in the file's place. Throws `FormatError` instead unless `md5` is theirs or is empty.
    void Install(std::string_view md5);

private:
    void OpenFile();
    void TakeTrailer();

    std::string fileFullName;
    std::stop_token stop;
    std::optional<GrowingFile> file; ///< Until it is installed.
    ServerTime lastModified;
    Md5Stream digest;
};
