#pragma once

#include "platform/base/callback.h"
#include "platform/scene/routine.h"

#include <string>

// Each of these copies one file and then waits a frame. A failure is logged, leaves the destination as it was and
// calls `onFailure`; the routine itself ends normally.

namespace FileHelper
{
/// `src` is a path, or a URL where the shipped files lie inside the application package.
Routine CopyStreamingAssetsToFile(std::string src, std::string dest, Callback<void()> onFailure = {});
} // namespace FileHelper

namespace Common
{
Routine StartCopyFile(std::string str, std::string dest, Callback<void()> onFailure = {});

/// Installs one of a game's shipped files.
Routine StartCopyInitialFile(std::string local_name, std::string gameName, Callback<void()> onFailure = {});

void DescribeShippedFiles(Registry& types);
} // namespace Common
