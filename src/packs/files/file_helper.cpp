#include "packs/files/file_helper.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace FileHelper
{
void WriteBytesToFile(const std::string& path, std::string_view bytes, std::int64_t length)
{
    if (length > std::ssize(bytes))
        throw RangeError(fmt::format("{}: cannot write {} of only {} bytes", path, length, bytes.size()));
    WriteFile(path, bytes.substr(0, std::max<std::int64_t>(length, 0)));
}

void WriteTextToFile(const std::string& path, std::string_view text)
{
    WriteFile(path, text);
}

std::string GetPathWithoutExtension(std::string_view full_name)
{
    return std::string(full_name.substr(0, full_name.rfind('.')));
}

std::string AbsoluteToRelativePath(std::string_view root_path, std::string_view absolute_path)
{
    const std::string path = ReplaceAll(absolute_path, "\\", "/");
    const std::size_t root = path.rfind(root_path);
    if (root == path.npos)
        return path;

    const std::string rest = path.substr(root + root_path.size());
    return rest.starts_with('/') ? rest.substr(1) : rest;
}

bool CopyFile(const std::string& src, const std::string& dest, bool overwrite)
{
    if (!FileExists(src))
        return false;
    if (!overwrite && FileExists(dest))
        throw IoError(dest + ": the file exists already");
    ::CopyFile(src, dest);
    return true;
}

std::int64_t GetFileSize(const std::string& file_path)
{
    return FileExists(file_path) ? FileSize(file_path) : 0;
}

bool IsIgnoreFile(std::string_view file_name, const std::vector<std::string>& ignore_extensions)
{
    return std::ranges::count(ignore_extensions, ExtensionOf(file_name)) > 0;
}

bool IsIgnoreFolder(std::string_view full_name, const std::vector<std::string>& ignore_folders)
{
    return std::ranges::count(ignore_folders, FileNameOf(full_name)) > 0;
}

void DeleteFile(const std::string& path, const std::string& name)
{
    RemoveFile(path + name);
}

void Describe(Registry& types)
{
    types.Statics("FileHelper")
        .Static("WriteBytesToFile", &WriteBytesToFile)
        .Static("WriteTextToFile", &WriteTextToFile)
        .Static("GetPathWithoutExtension", &GetPathWithoutExtension)
        .Static("AbsoluteToRelativePath", &AbsoluteToRelativePath)
        .Static("CopyFile", &CopyFile)
        .Static("GetFileSize", &GetFileSize)
        .Static("IsIgnoreFile", &IsIgnoreFile)
        .Static("IsIgnoreFolder", &IsIgnoreFolder)
        .Static("DeleteFile", &DeleteFile);
}
} // namespace FileHelper
