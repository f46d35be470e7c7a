#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Registry;

/// Files and paths, for the pack system and the tools that make packs. A file is always replaced as a whole.
namespace FileHelper
{
/// Writes the first `length` bytes; none when it is not positive. Throws `RangeError` when there are fewer.
void WriteBytesToFile(const std::string& path, std::string_view bytes, std::int64_t length);
void WriteTextToFile(const std::string& path, std::string_view text);

/// Cuts at the last "." of the whole text, even one in a folder's name.
std::string GetPathWithoutExtension(std::string_view full_name);

/// What follows the last `root_path` in the path, with "/" for backslashes; the whole path when there is none.
std::string AbsoluteToRelativePath(std::string_view root_path, std::string_view absolute_path);

/// False when `src` is missing. Throws `IoError` when `dest` exists and may not be overwritten.
bool CopyFile(const std::string& src, const std::string& dest, bool overwrite);

/// 0 for a missing file.
std::int64_t GetFileSize(const std::string& file_path);

/// The extensions have their dot, and their letter case counts.
bool IsIgnoreFile(std::string_view file_name, const std::vector<std::string>& ignore_extensions);
bool IsIgnoreFolder(std::string_view full_name, const std::vector<std::string>& ignore_folders);

/// The two are joined without a separator.
void DeleteFile(const std::string& path, const std::string& name);

void Describe(Registry& types);
} // namespace FileHelper
