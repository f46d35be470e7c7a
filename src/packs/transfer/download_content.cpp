/*
 * Keeps the bytes of a transfer in a temporary file which, when left unfinished, ends in a time of
 * fixed width. The constructor cuts that trailer off, so an open file holds body bytes only. The
 * caller then picks `Restart` or `Resume`, appends, and calls `Install`; without that the
 * destructor puts the trailer back or removes the file. The digest grows with the bytes, so
 * `Install` need not read them again.
 */
#include "packs/transfer/download_content.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <charconv>
#include <fstream>

namespace
{
using namespace std::chrono;

/// The trailer counts these from the first day of the year 1.
using Ticks = duration<std::int64_t, std::ratio<1, 10'000'000>>;
constexpr sys_seconds FirstTime = sys_days(1y / January / 1);
// Times before this stay under 3.2e18 ticks, which fits 64 bits.
constexpr sys_seconds EndOfTime = sys_days(10000y / January / 1);

// An empty time compares as less than any other, so it stays empty. Both bounds are excluded: a
// trailer of zeros means no time.
DownloadContent::ServerTime IfItFitsATrailer(DownloadContent::ServerTime time)
{
    return time > FirstTime && time < EndOfTime ? time : std::nullopt;
}

// One second after the start is 10000000 ticks, written as 24 zeros and these 8 digits.
std::string MakeTrailer(sys_seconds time)
{
    return fmt::format("{:0{}}", Ticks(time - FirstTime).count(), DownloadContent::FILE_LAST_MODIFIED_SIZE);
}

DownloadContent::ServerTime ParseTrailer(std::string_view trailer)
{
    std::int64_t ticks = 0;
    const auto [end, failure] = std::from_chars(trailer.begin(), trailer.end(), ticks);
    // The whole trailer has to be a number that fits 64 bits; body bytes in its place normally
    // fail here.
    if (failure != std::errc() || end != trailer.end())
        throw FormatError("The partial file does not end in a time.");
    return IfItFitsATrailer(FirstTime + duration_cast<seconds>(Ticks(ticks)));
}
} // namespace

void DownloadContent::Describe(Registry& types)
{
    types.Statics("DownloadContent")
        .Constant("FILE_LAST_MODIFIED_SIZE", static_cast<int>(FILE_LAST_MODIFIED_SIZE))
        .Constant("TEMP_EXTENSION_NAME", TEMP_EXTENSION_NAME);
    types.Statics("DownloadContent.emState")
        .Constant("Downloading", 0)
        .Constant("Canceling", 1)
        .Constant("Completed", 2)
        .Constant("Failed", 3);
}

std::int64_t DownloadContent::KeptSize(const std::string& fileFullName)
{
    std::ifstream partial(fileFullName + TEMP_EXTENSION_NAME, std::ios::binary | std::ios::ate);
    const std::int64_t size = partial ? static_cast<std::int64_t>(partial.tellg()) : 0;
    // A file no longer than a trailer has no body: 1032 bytes give 1000, 32 give 0.
    if (size <= FILE_LAST_MODIFIED_SIZE)
        return 0;

    std::string trailer(FILE_LAST_MODIFIED_SIZE, '\0');
    partial.seekg(size - FILE_LAST_MODIFIED_SIZE);
    partial.read(trailer.data(), FILE_LAST_MODIFIED_SIZE);
    try
    {
        return partial && ParseTrailer(trailer) ? size - FILE_LAST_MODIFIED_SIZE : 0;
    }
    catch (const FormatError&)
    {
        return 0;
    }
}

DownloadContent::DownloadContent(std::string fileFullName, std::stop_token stop)
    : fileFullName(std::move(fileFullName)), stop(std::move(stop))
{
    const auto report = [this](const Error& failure) {
        Log::Error(fmt::format("HttpAsyDownload - OpenFile:{}\n{}", failure.what(), TempFileFullName()));
    };

    try
    {
        OpenFile();
    }
    catch (const FormatError& failure)
    {
        // The file is open but its end is unreadable as a time, so it is emptied and used again.
        report(failure);
        Restart();
    }
    catch (const IoError& failure)
    {
        report(failure);
        // Deletes the file and tries once more; a second `IoError` reaches the caller.
        RemoveFile(TempFileFullName());
        OpenFile();
    }
}

DownloadContent::~DownloadContent()
{
    Guarded([this] {
        // After `Install` there is no file, and neither branch runs.
        if (file && lastModified && Size() > 0)
            file->Append(MakeTrailer(*lastModified));
        else if (file)
            RemoveFile(TempFileFullName());
    });
}

void DownloadContent::OpenFile()
{
    Log::Message(fmt::format("HttpAsyDownload - OpenFile - {}\n{}",
                             FileExists(TempFileFullName()) ? "read old file" : "create new file", fileFullName));
    file.emplace(TempFileFullName(), stop);
    TakeTrailer();
}

void DownloadContent::TakeTrailer()
{
    if (Size() > FILE_LAST_MODIFIED_SIZE)
        lastModified = ParseTrailer(file->Tail(FILE_LAST_MODIFIED_SIZE));
    file->Truncate(lastModified ? Size() - FILE_LAST_MODIFIED_SIZE : 0);
}

void DownloadContent::Restart(ServerTime time)
{
    // Cleared first: if truncating throws, the old bytes are not left paired with a time.
    lastModified.reset();
    file->Truncate(0);
    lastModified = IfItFitsATrailer(time);
    digest = Md5Stream();
}

void DownloadContent::Resume()
{
    // The digest must cover the whole body, so the kept bytes are read back before new ones
    // follow.
    digest.AddFile(TempFileFullName(), stop);
}

void DownloadContent::Append(std::string_view bytes)
try
{
    file->Append(bytes);
    digest.Add(bytes);
}
catch (const IoError&)
{
    // Bytes that have filled the disk leave no room for their trailer, nor for the manifests of the next run.
    Restart();
    throw;
}

void DownloadContent::Install(std::string_view md5)
{
    if (const std::string actual = digest.Finish(); !md5.empty() && actual != ToLower(md5))
        throw FormatError(fmt::format("{}: the digest {} expected, got {}", fileFullName, md5, actual));

    MoveFile(TempFileFullName(), fileFullName);
    // Let go only after the move; if that throws, the destructor still has the file to deal with.
    file.reset();
}
