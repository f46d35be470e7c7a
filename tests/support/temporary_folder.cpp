/*
 * Creates a uniquely named folder and removes it with its owner.
 */
#include "support/temporary_folder.h"

#include "platform/base/errors.h"

#include <cstdlib>
#include <filesystem>

TemporaryFolder::TemporaryFolder() : path(std::filesystem::temp_directory_path() / "ferngrove-XXXXXX")
{
    // Replaces the X's in `path` itself.
    if (!mkdtemp(path.data()))
        throw IoError("Cannot create " + path);
}

TemporaryFolder::~TemporaryFolder()
{
    // Keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}
