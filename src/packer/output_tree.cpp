/*
 * Writes only files whose bytes differ and records each path put, so `RemoveOthers` can delete the
 * rest; call that after the last `Put` below its folder.
 */
#include "packer/output_tree.h"

#include "platform/base/files.h"

namespace
{
void RemoveEmptyFolders(const std::string& parent)
{
    for (const std::string& name : ListFolders(parent))
    {
        const std::string folder = parent + "/" + name;
        // Subfolders alone do not keep a folder: it needs a file at some depth.
        if (ListFilesRecursively(folder).empty())
            RemoveFolder(folder);
        else
            RemoveEmptyFolders(folder);
    }
}
} // namespace

std::optional<std::string> OutputTree::Existing(const std::string& path) const
{
    const std::string file = root + "/" + path;
    return FileExists(file) ? std::optional(ReadFile(file)) : std::nullopt;
}

void OutputTree::Put(const std::string& path, std::string_view bytes)
{
    // Noted even when the bytes already match, or `RemoveOthers` would delete the unchanged file.
    wanted.insert(path);
    // A missing file differs even from empty bytes, so an empty file still gets created.
    if (Existing(path) != bytes)
        WriteFile(root + "/" + path, bytes);
}

void OutputTree::Remove(const std::string& path) const
{
    if (FileExists(root + "/" + path))
        RemoveFile(root + "/" + path);
}

void OutputTree::PutAll(const std::string& folder, const std::string& from)
{
    for (const std::string& file : ListFilesRecursively(from))
        Put(folder + "/" + file, ReadFile(from + "/" + file));
}

// Paths match as spelled, so `folder` must be written as it was for `Put`.
void OutputTree::RemoveOthers(const std::string& folder) const
{
    CreateFolder(root + "/" + folder);
    for (const std::string& file : ListFilesRecursively(root + "/" + folder))
        if (!wanted.contains(folder + "/" + file))
            RemoveFile(root + "/" + folder + "/" + file);
    RemoveEmptyFolders(root + "/" + folder);
}
