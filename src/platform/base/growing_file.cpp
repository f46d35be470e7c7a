#include "platform/base/growing_file.h"

#include "platform/base/background_job.h"
#include "platform/base/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace
{
constexpr std::chrono::milliseconds RetryPause{20};
constexpr std::int64_t WriteBackStep = 4 << 20;
} // namespace

GrowingFile::GrowingFile(std::string filePath, const std::stop_token& stop) : path(std::move(filePath))
{
    CreateFolder(FolderOf(path));
    while (!TryToTake())
    {
        ThrowIfStopped(stop);
        std::this_thread::sleep_for(RetryPause);
    }
}

GrowingFile::~GrowingFile()
{
    close(descriptor);
}

bool GrowingFile::TryToTake()
{
    descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0)
        Fail("open");

    // A file system without locks refuses with another code, and is used without them.
    const bool busy = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;

    // The last writer may have renamed or removed the file between our opening it and locking it.
    struct stat opened = {}, named = {};
    if (busy || fstat(descriptor, &opened) != 0 || stat(path.c_str(), &named) != 0 || opened.st_ino != named.st_ino)
    {
        close(descriptor);
        return false;
    }
    size = opened.st_size;
    return true;
}

std::string GrowingFile::Tail(std::size_t count) const
{
    std::string bytes(count, '\0');
    if (pread(descriptor, bytes.data(), count, size - count) != std::ssize(bytes))
        Fail("read");
    return bytes;
}

void GrowingFile::Append(std::string_view bytes)
{
    const std::int64_t stepsBefore = size / WriteBackStep;
    while (!bytes.empty())
    {
        const ssize_t written = pwrite(descriptor, bytes.data(), bytes.size(), size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail("write");
        size += written;
        bytes.remove_prefix(written);
    }

    // With the disk working alongside, the final flush, which cannot be interrupted, has little left to do.
    if (size / WriteBackStep != stepsBefore)
        sync_file_range(descriptor, 0, size - size % WriteBackStep, SYNC_FILE_RANGE_WRITE);
}

void GrowingFile::Truncate(std::int64_t newSize)
{
    if (newSize != size && ftruncate(descriptor, newSize) != 0)
        Fail("shorten");
    size = newSize;
}

void GrowingFile::Fail(std::string_view action) const
{
    throw IoError(fmt::format("{}: cannot {}: {}", path, action, std::generic_category().message(errno)));
}
