/*
 * Reads, replaces, lists and removes files through POSIX calls and `std::filesystem`, and takes
 * paths apart as plain text. Reading goes through a reader that hands out pieces of its buffer.
 * Writing goes to a locked file beside the target, which is flushed and then renamed over it; if
 * that is abandoned before the commit, the target stays as it was.
 */
#include "platform/base/files.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace
{
constexpr std::size_t PieceSize = 256 * 1024;

// The default argument reads `errno` at the moment of the call, so nothing that might change it
// may come between the failing call and this one.
[[noreturn]] void Fail(std::string_view action, const std::string& path,
                       std::error_code code = {errno, std::generic_category()})
{
    throw IoError(fmt::format("Cannot {} {}: {}", action, path, code.message()));
}

/// The system would cut a path at its first NUL, and so reach another file.
const char* Checked(const std::string& path)
{
    if (path.find('\0') != path.npos)
        Fail("use", path, std::make_error_code(std::errc::invalid_argument));
    return path.c_str();
}

bool Is(fs::file_type type, const std::string& path)
{
    // A path whose status cannot be read has neither wanted type and so counts as absent. Links
    // are followed: a link to a file is a file here.
    std::error_code ignored;
    return path.find('\0') == path.npos && fs::status(path, ignored).type() == type;
}

bool Flush(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool flushed = descriptor >= 0 && fsync(descriptor) == 0;
    if (descriptor >= 0)
        close(descriptor);
    return flushed;
}

void Rename(const std::string& from, const std::string& to)
{
    if (rename(Checked(from), Checked(to)) != 0)
        Fail("replace", to);
    Flush(FolderOf(to)); // Makes the rename itself last. Not every file system can, and the file is sound anyway.
}

/// Whether `path` still names the open file.
bool Names(const std::string& path, int descriptor)
{
    struct stat named, opened;
    return stat(path.c_str(), &named) == 0 && fstat(descriptor, &opened) == 0 && named.st_ino == opened.st_ino;
}

template <class Iterator>
std::vector<std::string> List(const std::string& folder, fs::file_type type)
{
    std::vector<std::string> names;
    if (!FolderExists(folder))
        return names;

    std::error_code failure;
    for (Iterator entry(folder, failure); !failure && entry != Iterator(); entry.increment(failure))
        if (Is(type, entry->path()))
            names.push_back(entry->path().lexically_relative(folder));
    // A failure midway discards the names found so far, so a partial list is not mistaken for the
    // whole.
    if (failure)
        Fail("list", folder, failure);

    std::ranges::sort(names);
    return names;
}
} // namespace

bool FileExists(const std::string& path)
{
    return Is(fs::file_type::regular, path);
}

bool FolderExists(const std::string& path)
{
    return Is(fs::file_type::directory, path);
}

std::int64_t FileSize(const std::string& path)
{
    std::error_code failure;
    const std::uintmax_t size = fs::file_size(Checked(path), failure);
    if (failure)
        Fail("measure", path, failure);
    return static_cast<std::int64_t>(size);
}

std::string ReadFile(const std::string& path)
{
    FileReader reader(path);
    std::string bytes;
    for (std::string_view piece; !(piece = reader.NextPiece()).empty();)
        bytes += piece;
    return bytes;
}

bool FileHolds(const std::string& path, std::string_view bytes)
{
    struct stat status;
    // `lstat` does not follow a link, so `WriteFile` finds a link different and puts a real file
    // in its place. Comparing sizes first spares reading most files that differ.
    if (lstat(Checked(path), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_size != static_cast<off_t>(bytes.size()))
        return false;

    try
    {
        FileReader reader(path);
        // Each piece must match the front of what is left of `bytes`, and is then cut off. A file
        // that grew since the size check fails the comparison; one that shrank leaves a rest, and
        // the answer is false as well.
        for (std::string_view piece; !(piece = reader.NextPiece()).empty(); bytes.remove_prefix(piece.size()))
            if (!bytes.starts_with(piece))
                return false;
        return bytes.empty();
    }
    catch (const IoError&)
    {
        return false; // Written anew, the file may still be readable next time.
    }
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    // Saving what is there already would only wait for the disk; apps save their state as they quit.
    if (FileHolds(path, bytes))
        return;

    FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}

void CopyFile(const std::string& from, const std::string& to)
{
    // Opened first, so a missing source fails before anything is created at the target.
    FileReader reader(from);
    FileReplacement file(to);
    for (std::string_view piece; !(piece = reader.NextPiece()).empty();)
        file.Write(piece);
    file.Commit();
}

void MoveFile(const std::string& from, const std::string& to)
{
    // The contents must reach the disk before the rename does; otherwise a crash could leave the
    // new name on incomplete data.
    if (!Flush(Checked(from)))
        Fail("flush", from);
    CreateFolder(FolderOf(to));
    Rename(from, to);
}

void CreateFolder(const std::string& path)
{
    std::error_code failure;
    // A bare file name has the empty path as its folder, and there is nothing to create for it.
    if (!path.empty())
        fs::create_directories(Checked(path), failure);
    if (failure)
        Fail("create the folder", path, failure);
}

void RemoveFile(const std::string& path)
{
    // ENOTDIR means that a parent in the path is itself a file, so nothing exists under this name
    // either.
    if (unlink(Checked(path)) != 0 && errno != ENOENT && errno != ENOTDIR)
        Fail("remove", path);
}

void RemoveFolder(const std::string& path)
{
    std::error_code failure;
    // Refuses the empty path and whatever comes down to the root, such as "/" or "/a/..", before
    // anything is deleted.
    if (!fs::path(path).lexically_normal().has_relative_path())
        failure = std::make_error_code(std::errc::invalid_argument);
    else if (FolderExists(path))
        fs::remove_all(path, failure);
    if (failure)
        Fail("remove the folder", path, failure);
}

std::vector<std::string> ListFiles(const std::string& folder)
{
    return List<fs::directory_iterator>(folder, fs::file_type::regular);
}

std::vector<std::string> ListFolders(const std::string& folder)
{
    return List<fs::directory_iterator>(folder, fs::file_type::directory);
}

std::vector<std::string> ListFilesRecursively(const std::string& folder)
{
    return List<fs::recursive_directory_iterator>(folder, fs::file_type::regular);
}

std::string FolderOf(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    return std::string(path.substr(0, slash == path.npos ? 0 : slash));
}

std::string FileNameOf(std::string_view path)
{
    // Without a slash `rfind` gives `npos`, and adding 1 wraps it to 0: the whole path is the
    // name.
    return std::string(path.substr(path.rfind('/') + 1));
}

std::string StemOf(std::string_view path)
{
    const std::string name = FileNameOf(path);
    // Only the last dot counts, and without one the name stays whole. ".profile" has an empty stem
    // and is all extension.
    return name.substr(0, name.rfind('.'));
}

std::string ExtensionOf(std::string_view path)
{
    return FileNameOf(path).substr(StemOf(path).size());
}

bool IsSafeName(std::string_view name)
{
    const auto leadsAstray = [](const std::string& step) { return step.empty() || step == "." || step == ".."; };
    // The explicit length 2 is needed to search for NUL, which would otherwise end the literal.
    return name.find_first_of(std::string_view("\\\0", 2)) == name.npos &&
           std::ranges::none_of(Split(name, "/"), leadsAstray);
}

void RequireSafeName(std::string_view name)
{
    if (!IsSafeName(name))
        throw ArgumentError(fmt::format("\"{}\" is not a name inside its folder", name));
}

bool StaysInside(std::string_view path)
{
    if (path.find('\0') != path.npos || path.starts_with('/'))
        return false;
    // The depth is checked after every step, as the final sum can hide a climb: "../a" ends at 0
    // but passes -1. "a/../b" goes 1, 0, 1 and is accepted.
    int depth = 0;
    for (const std::string& step : Split(path, "/"))
    {
        if (step == "..")
            depth -= 1;
        else if (!step.empty() && step != ".")
            depth += 1;
        if (depth < 0)
            return false;
    }
    return true;
}

std::string RealPathOf(const std::string& path)
{
    std::error_code failure;
    const fs::path real = fs::canonical(Checked(path), failure);
    return failure ? std::string() : real.string();
}

FileReplacement::FileReplacement(std::string target) : path(std::move(target))
{
    // An empty path, or one that ends in a slash, names no file to replace.
    if (FileNameOf(path).empty())
        Fail("write", path, std::make_error_code(std::errc::invalid_argument));
    CreateFolder(FolderOf(path));

    // The names repeat, so the next write takes over what a killed process left. The lock keeps live writers apart.
    for (int attempt = 0; descriptor < 0; ++attempt)
    {
        besidePath = fmt::format("{}.new{}", path, attempt);
        // Opened without O_TRUNC because the lock is not held yet: truncating now would wipe out
        // the bytes of another writer at work. `Commit` cuts the length instead.
        descriptor = open(Checked(besidePath), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (descriptor < 0)
            Fail("write", path);

        // Two cases move on to the next number: another writer holds the lock, or the previous
        // holder renamed or removed the file between `open` and `flock`, so that the name no
        // longer leads to what was locked.
        const bool taken = flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (taken || !Names(besidePath, descriptor))
            close(std::exchange(descriptor, -1));
    }
}

FileReplacement::~FileReplacement()
{
    if (descriptor < 0)
        return;
    // Removed while the lock is still held. After `close` another writer could have taken the file
    // over, and would lose it.
    unlink(besidePath.c_str());
    close(descriptor);
}

void FileReplacement::Write(std::string_view bytes)
{
    while (!bytes.empty())
    {
        // `write` may take only part of the bytes, and the loop goes on with the rest. An
        // interrupted call returns -1, which counts as 0 bytes and is tried again.
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR)
            Fail("write", path);
        bytes.remove_prefix(std::max<ssize_t>(written, 0));
    }
}

void FileReplacement::Commit()
{
    // A file taken over from a killed process may be longer than the new contents: with 100 old
    // bytes and 40 written, this cuts it to 40. The flush comes before the rename so that the
    // target's name does not reach incomplete data.
    if (ftruncate(descriptor, lseek(descriptor, 0, SEEK_CUR)) != 0 || fsync(descriptor) != 0)
        Fail("write", path);
    Rename(besidePath, path);
    // Closed only after the rename, which keeps the lock until the name beside the target is gone.
    // The -1 tells the destructor that nothing is left to remove.
    close(std::exchange(descriptor, -1));
}

FileReader::FileReader(std::string source) : path(std::move(source))
{
    // Without waiting: a pipe or a device could block, or never end.
    descriptor = open(Checked(path), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
        Fail("read", path);

    struct stat status;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
    {
        // The destructor does not run when a constructor throws, so the descriptor is closed by
        // hand.
        close(descriptor);
        throw IoError(fmt::format("Cannot read {}: it is not a file", path));
    }
    // A 10,000-byte file gets a buffer of just that size, and larger ones share the upper limit.
    // The lower limit matters for a size of 0: reading into an empty buffer would look like the
    // end of the file.
    buffer.resize(std::clamp<std::size_t>(status.st_size, 4096, PieceSize));
}

FileReader::~FileReader()
{
    close(descriptor);
}

std::string_view FileReader::NextPiece()
{
    // A signal may interrupt `read` before any byte arrives, which is no failure and is tried
    // again. At the end of the file the count is 0, which makes the empty piece that the reading
    // loops stop at.
    ssize_t count;
    while ((count = read(descriptor, buffer.data(), buffer.size())) < 0)
        if (errno != EINTR)
            Fail("read", path);
    return {buffer.data(), static_cast<std::size_t>(count)};
}
