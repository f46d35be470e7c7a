#pragma once

#include "platform/base/background_job.h"

#include <optional>
#include <string>
#include <vector>

/// The shared libraries that opening the last run's window loaded, the graphics driver's above all, which the next run
/// loads on a worker while it starts and connects to the display: `State<DriverLibraries>()`. Left to the window, the
/// driver alone keeps the main thread in the dynamic loader for some 30 ms. A library that has gone since is passed
/// over, and one that the window no longer needs is let go again and no longer listed.
class DriverLibraries
{
public:
    /// Starts the worker on what the last run listed, which then gives back the pages of their code and constants that
    /// loading them alone touched. A player does this once, before it opens its window.
    void LoadAhead();

    /// Once the window has its context, of the `driver` named: joins the worker, and lists for the next run what has
    /// been loaded since `LoadAhead`. Does nothing without it.
    void ListLoaded(const std::string& driver);

private:
    std::string listFile; ///< Empty but between `LoadAhead` and `ListLoaded`.
    std::string lastDriver;
    std::vector<std::string> loadedBefore, lastListed;
    std::optional<BackgroundJob<std::vector<void*>>> opening; ///< What the worker has opened, until `ListLoaded`.
};
