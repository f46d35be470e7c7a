#include "platform/window/driver_libraries.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/scene/engine.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <ranges>
#include <span>
#include <system_error>
#include <tuple>
#include <utility>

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

/// The kernel's map of the process's pages, with an entry for each.
class PageMap
{
public:
    PageMap() : descriptor(open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC)) {}
    ~PageMap()
    {
        if (descriptor >= 0)
            close(descriptor);
    }
    PageMap(const PageMap&) = delete;

    explicit operator bool() const { return descriptor >= 0; }

    /// Of the pages from `first` on; empty if they cannot be read.
    std::vector<std::uint64_t> Read(std::uintptr_t first, std::size_t pages, std::uintptr_t pageSize) const
    {
        std::vector<std::uint64_t> entries(pages);
        const auto size = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
        if (pread(descriptor, entries.data(), size, static_cast<off_t>(first / pageSize * sizeof(std::uint64_t))) !=
            size)
            entries.clear();
        return entries;
    }

    /// Whether the page holds bytes that the process wrote over those of its file (a debugger's breakpoint, a
    /// relocation of code): present but not of the file, or swapped out.
    static bool IsChanged(std::uint64_t entry)
    {
        constexpr std::uint64_t Present = 1ull << 63, Swapped = 1ull << 62, OfTheFile = 1ull << 61;
        return (entry & Swapped) || ((entry & Present) && !(entry & OfTheFile));
    }

private:
    int descriptor;
};

/// Drops the process's mappings of the pages from `first` to `end`, but for those that it has changed, and of none if
/// the map cannot be read. The pages stay in the kernel's cache of the file, and a touch maps them again.
void Release(std::uintptr_t first, std::uintptr_t end, std::uintptr_t pageSize, const PageMap& pageMap)
{
    const std::vector<std::uint64_t> entries = pageMap.Read(first, (end - first) / pageSize, pageSize);
    for (std::size_t run = 0; run < entries.size();)
    {
        std::size_t next = run;
        while (next < entries.size() && !PageMap::IsChanged(entries[next]))
            ++next;
        if (next > run)
            madvise(reinterpret_cast<void*>(first + run * pageSize), (next - run) * pageSize, MADV_DONTNEED);
        run = next + 1;
    }
}

/// Gives back the pages of the read-only segments of the libraries at `paths`, all loaded, that their loading made
/// resident: the loader reads their relocations and symbols and runs their constructors once, and the kernel maps the
/// file's pages around every first touch, in runs. For the driver's compiler that is more than its first draws use.
/// What is needed again is mapped again. The libraries must stay loaded until this returns.
void ReleaseLoadingPages(const std::vector<std::string>& paths)
{
    const PageMap pageMap;
    if (!pageMap)
        return;

    struct Segments
    {
        const std::vector<std::string>& paths;
        std::uintptr_t pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        std::vector<std::pair<std::uintptr_t, std::uintptr_t>> pages; ///< From the first to the end of each.
    } segments{paths};
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* context) {
            auto& [paths, pageSize, pages] = *static_cast<Segments*>(context);
            if (!library->dlpi_name || std::ranges::find(paths, library->dlpi_name) == paths.end())
                return 0;
            for (const ElfW(Phdr) & segment : std::span(library->dlpi_phdr, library->dlpi_phnum))
                if (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W))
                {
                    const std::uintptr_t start = library->dlpi_addr + segment.p_vaddr;
                    pages.emplace_back(start & ~(pageSize - 1),
                                       (start + segment.p_memsz + pageSize - 1) & ~(pageSize - 1));
                }
            return 0;
        },
        &segments);
    // Not within the walk, which holds the loader's lock: meanwhile the window's loading, and where the system's loader
    // takes that lock for them its look-ups of symbols, would wait for every page.
    for (const auto& [first, end] : segments.pages)
        Release(first, end, segments.pageSize, pageMap);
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
            std::vector<std::string> loaded;
            for (const std::string& path : paths)
                if (std::filesystem::is_regular_file(path, failure))
                    if (void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
                    {
                        opened.push_back(library);
                        loaded.push_back(path);
                    }
            // Only what has been opened here is wholly relocated: the window may be loading another meanwhile.
            ReleaseLoadingPages(loaded);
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
