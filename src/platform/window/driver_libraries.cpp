#include "platform/window/driver_libraries.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/scene/engine.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <filesystem>
#include <ranges>
#include <system_error>
#include <tuple>

namespace
{
/// By their paths, in the order in which they were loaded.
std::vector<std::string> LoadedLibraries()
{
    std::vector<std::string> paths;
    // Unlike the loader's own list, this holds its lock, so the worker may be loading meanwhile.
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* paths) {
            if (library->dlpi_name && library->dlpi_name[0] == '/')
                static_cast<std::vector<std::string>*>(paths)->emplace_back(library->dlpi_name);
            return 0;
        },
        &paths);
    return paths;
}

/// The first line names the driver that the list is of.
std::pair<std::string, std::vector<std::string>> ReadList(const std::string& file)
{
    try
    {
        std::vector<std::string> lines = Split(ReadFile(file), "\n");
        if (lines.empty())
            return {};
        std::string driver = std::move(lines.front());
        std::erase_if(lines, [](const std::string& path) { return !path.starts_with('/'); });
        return {std::move(driver), std::move(lines)};
    }
    catch (const Error&)
    {
        return {}; // A missing list costs one start its head start.
    }
}
} // namespace

void DriverLibraries::LoadAhead()
{
    if (!listFile.empty() || opening)
        return;

    listFile = Engine::Current().TemporaryCacheFolder() + "/DriverLibraries.txt";
    std::tie(lastDriver, lastListed) = ReadList(listFile);
    loadedBefore = LoadedLibraries();
    // As the driver's loader opens them, so that their relocations are done here.
    try
    {
        opening.emplace([paths = lastListed](std::stop_token) {
            // A pipe or a device would never be done with.
            std::error_code failure;
            std::vector<void*> opened;
            for (const std::string& path : paths)
                if (std::filesystem::is_regular_file(path, failure))
                    if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
                        opened.push_back(library);
            return opened;
        });
    }
    catch (const std::system_error&)
    {
        // Then the window loads them itself.
    }
}

void DriverLibraries::ListLoaded(const std::string& driver)
{
    if (listFile.empty())
        return;

    // What the window has opened again stays; what it has not opened goes, and with it from the list.
    if (opening)
        for (void* library : std::exchange(opening, std::nullopt)->Take())
            dlclose(library);

    // With another driver's list the worker may have loaded what this one does not use, and the loader does not let go
    // of every library: LLVM's stay. Listed again, they would be loaded at every start. So that list is emptied, and
    // the next start, which loads nothing ahead, lists just what its window loads.
    std::vector<std::string> listed;
    if (lastListed.empty() || driver == lastDriver)
    {
        listed = LoadedLibraries();
        std::erase_if(listed, [&](const std::string& path) {
            return std::ranges::find(loadedBefore, path) != loadedBefore.end();
        });
    }
    if (listed != lastListed || driver != lastDriver)
        Guarded([&] { WriteFile(listFile, driver + "\n" + Join(listed, "\n")); });
    listFile.clear();
}
