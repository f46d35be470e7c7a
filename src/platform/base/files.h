#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Paths are text with "/" between their names, and a file's bytes are a std::string. Any thread may call these.
// A failure is an `IoError` that names the path.

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
std::int64_t FileSize(const std::string& path);
std::string ReadFile(const std::string& path);

/// Whether the file is there, itself and not a link, with exactly these bytes. Reads no more of it than it must.
bool FileHolds(const std::string& path, std::string_view bytes);

/// Replaces the file as a whole and makes its folder when missing: a reader sees the old file or the new one.
void WriteFile(const std::string& path, std::string_view bytes);

/// Replaces `to` the way `WriteFile` does.
void CopyFile(const std::string& from, const std::string& to);

/// Flushes `from` to disk and renames it over `to`, which must lie on the same file system.
void MoveFile(const std::string& from, const std::string& to);

/// With any missing parents.
void CreateFolder(const std::string& path);

/// A file or folder that is not there is no failure.
void RemoveFile(const std::string& path);
void RemoveFolder(const std::string& path);

/// The names of what lies directly in `folder`, sorted; none when the folder is missing.
std::vector<std::string> ListFiles(const std::string& folder);
std::vector<std::string> ListFolders(const std::string& folder);

/// The paths, relative to `folder` and sorted, of all files below it.
std::vector<std::string> ListFilesRecursively(const std::string& folder);

/// For "a/b/c.lua.txt": "a/b", "c.lua.txt", "c.lua" and ".txt".
std::string FolderOf(std::string_view path);
std::string FileNameOf(std::string_view path);
std::string StemOf(std::string_view path);
std::string ExtensionOf(std::string_view path);

/// Whether a name from outside (of a pack, game, picture or app) stays inside the folder it is joined to: it is
/// relative, and has no empty, "." or ".." step, no backslash and no NUL.
bool IsSafeName(std::string_view name);

/// Throws `ArgumentError` unless `IsSafeName`.
void RequireSafeName(std::string_view name);

/// Whether a relative path given by a caller ("a/b", "a/../b/", "") stays inside the folder it is joined to: no ".."
/// step climbs above it, and it has no NUL.
bool StaysInside(std::string_view path);

/// The one path of what `path` leads to, through links, "." and ".."; empty when nothing is there.
std::string RealPathOf(const std::string& path);

/// `WriteFile` in pieces. The bytes go to a file beside the target, which takes its place only at `Commit`.
class FileReplacement
{
public:
    explicit FileReplacement(std::string path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;

    void Write(std::string_view bytes);
    void Commit();

private:
    std::string path;
    std::string besidePath;
    int descriptor = -1;
};

/// Reads a file of any size in pieces.
class FileReader
{
public:
    explicit FileReader(std::string path);
    ~FileReader();
    FileReader(const FileReader&) = delete;

    /// Valid until the next call; empty at the end of the file.
    std::string_view NextPiece();

private:
    std::string path;
    std::string buffer;
    int descriptor = -1;
};
