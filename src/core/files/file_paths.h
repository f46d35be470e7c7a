#pragma once

#include "core/better_list.h"

#include <optional>
#include <string>

class Registry;

namespace QZUtils
{
inline constexpr int ACTION_RETSTR_TEMPORARY_PATH = 40;

/// A folder in the writable data folder, made when missing. A `folder` that leads out of it is an `ArgumentError`.
std::string GetWritableFolderPath(const std::string& folder);
std::string GetCachesFolderPath(const std::string& folder);

/// As the Java side gives it, which is usually with a closing "/".
std::optional<std::string> GetTemporaryFolderPath();

/// `name` inside the temporary folder. Throws `IoError` when the Java side names no temporary folder.
std::string TemporaryFilePath(const std::string& name);

/// "img/" + "007" + ".png". In `path` and `suffix`, "{0}" and "{0:D3}" also stand for the number, doubled braces for
/// one brace, and any other brace is a `FormatError`.
std::string CreateFileName(std::string_view path, int no, std::string_view suffix, int minDigits);

/// The names from `startNo` up to and including `count`.
Ref<TQFramework::BetterList<std::string>> CreateFileList(std::string_view path, int count, std::string_view suffix,
                                                         int startNo, int minDigits);

/// The files below `rootDir`, those of a folder before its sub-folders'. The next call refills the same list.
/// `needMeta` includes the ".meta" companions of files. Folders whose path ends with one of `excludeDir` are left out,
/// and a folder reached again through a link is listed once.
const std::vector<std::string>& QueryAllFilePaths(const std::string& rootDir, bool needMeta,
                                                  const std::vector<std::string>& excludeDir);
} // namespace QZUtils

void DescribeFilePaths(Registry& types);
