/*
 * Plays several runs of a program inside one process to check that the libraries a window loads
 * are listed in a file and loaded ahead by the next run. Each OpenWindow call stands for one run:
 * it loads what the list names, lets the window open the library, then has the list written anew.
 * The windows' handles stay open until CloseWindows, so a test has to call that between runs for
 * the library to be really loaded again. The library reports through environment variables, which
 * must be set before it loads.
 */
#include "platform/window/driver_libraries.h"

#include "platform/base/files.h"
#include "support/engine_test.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <unistd.h>

#include <cstdint>
#include <span>

namespace
{
class DriverLibrariesTest : public EngineTest
{
protected:
    DriverLibrariesTest() { setenv("LIBRARY_TO_LOAD_MARK", mark.c_str(), 1); }

    static bool IsLoaded()
    {
        // RTLD_NOLOAD loads nothing and answers a handle only for a library that is already there,
        // but that handle counts as a reference, so it has to be closed again.
        void* const library = dlopen(LIBRARY_TO_LOAD, RTLD_NOW | RTLD_NOLOAD);
        if (library)
            dlclose(library);
        return library;
    }

    /// Of the library's read-only segments, the pages mapped from its file, by the kernel's page map, but for that of
    /// its program headers, which counting reads.
    static int ResidentReadOnlyPages()
    {
        struct Count
        {
            int pageMap = open("/proc/self/pagemap", O_RDONLY);
            int pages = 0;
        } count;
        dl_iterate_phdr(
            [](dl_phdr_info* library, std::size_t, void* context) {
                auto& [pageMap, pages] = *static_cast<Count*>(context);
                if (!library->dlpi_name || std::string_view(library->dlpi_name) != LIBRARY_TO_LOAD)
                    return 0;
                const std::uintptr_t pageSize = sysconf(_SC_PAGESIZE);
                for (const ElfW(Phdr) & segment : std::span(library->dlpi_phdr, library->dlpi_phnum))
                    if (segment.p_type == PT_LOAD && !(segment.p_flags & PF_W))
                    {
                        const std::uintptr_t start = library->dlpi_addr + segment.p_vaddr;
                        // Rounds down to whole pages: with pages of 4096 bytes, a segment at
                        // 0x1800 of 0x1000 bytes covers pages 1 and 2.
                        for (std::uintptr_t page = start / pageSize; page * pageSize < start + segment.p_memsz; ++page)
                        {
                            if (page == reinterpret_cast<std::uintptr_t>(library->dlpi_phdr) / pageSize)
                                continue;
                            std::uint64_t entry = 0;
                            pread(pageMap, &entry, sizeof entry, static_cast<off_t>(page * sizeof entry));
                            // Bit 63 tells that the page is in memory and bit 61 that it belongs
                            // to a file or is shared. A page written to privately becomes
                            // anonymous, loses bit 61 and is not counted.
                            constexpr std::uint64_t PresentOfTheFile = 1ull << 63 | 1ull << 61;
                            pages += (entry & PresentOfTheFile) == PresentOfTheFile;
                        }
                    }
                return 0;
            },
            &count);
        close(count.pageMap);
        return count.pages;
    }

    /// One run's opening of its window, which loads the library when `windowLoads`; what it lists for the next.
    std::string OpenWindow(bool windowLoads, const std::string& driver = "llvmpipe")
    {
        DriverLibraries libraries;
        libraries.LoadAhead();
        if (windowLoads)
            heldByWindows.push_back(dlopen(LIBRARY_TO_LOAD, RTLD_NOW));
        libraries.ListLoaded(driver);
        return FileExists(list) ? ReadFile(list) : "";
    }

    /// As the process of a run would at its end.
    void CloseWindows()
    {
        // The member is emptied first, so TearDown's call after a test's own closes no handle
        // twice.
        for (void* library : std::exchange(heldByWindows, {}))
            dlclose(library);
    }

    void TearDown() override
    {
        CloseWindows();
        unsetenv("LIBRARY_TO_LOAD_MARK");
        unsetenv("LIBRARY_TO_LOAD_CHANGE");
        EngineTest::TearDown();
    }

    const std::string mark = folder / "mark";
    const std::string list = folder / "data/cache/DriverLibraries.txt";
    std::vector<void*> heldByWindows;
};

TEST_F(DriverLibrariesTest, ListsWhatOpeningTheWindowLoaded)
{
    ASSERT_FALSE(IsLoaded());
    EXPECT_EQ(OpenWindow(true), std::string("llvmpipe\n") + LIBRARY_TO_LOAD);
    EXPECT_TRUE(IsLoaded());
    CloseWindows();
    ASSERT_FALSE(IsLoaded());
    EXPECT_EQ(OpenWindow(true), std::string("llvmpipe\n") + LIBRARY_TO_LOAD);
    EXPECT_TRUE(IsLoaded());
}

// The window's holding the library stands for the loader's, which never lets go of some libraries.
TEST_F(DriverLibrariesTest, ListsNothingOfAnotherDriversListThatStaysLoaded)
{
    WriteFile(list, std::string("another driver\n") + LIBRARY_TO_LOAD);
    // LoadAhead is given no driver, so the other driver's library is already there when the window
    // opens and is not put down to this one. The next run finds no library listed, and there the
    // window's own load counts.
    EXPECT_EQ(OpenWindow(true), "llvmpipe\n");
    CloseWindows();
    EXPECT_EQ(OpenWindow(true), std::string("llvmpipe\n") + LIBRARY_TO_LOAD);
}

TEST_F(DriverLibrariesTest, LoadsTheListOnAWorkerAndLetsGoOfWhatTheWindowNoLongerLoads)
{
    ASSERT_FALSE(IsLoaded());
    WriteFile(list, std::string("llvmpipe\n/no/such/library.so\n") + LIBRARY_TO_LOAD);
    EXPECT_EQ(OpenWindow(false), "llvmpipe\n");
    EXPECT_FALSE(IsLoaded());

    ASSERT_TRUE(FileExists(mark)) << "the worker loads what the last run listed";
    EXPECT_NE(ReadFile(mark), std::to_string(gettid()) + "\n");
}

// The loader touches them once, to relocate and construct the library; what is used again is mapped again.
TEST_F(DriverLibrariesTest, GivesBackTheUnchangedPagesThatLoadingTheListTouched)
{
    setenv("LIBRARY_TO_LOAD_CHANGE", "1", 1);
    OpenWindow(true);
    EXPECT_GT(ResidentReadOnlyPages(), 0) << "left to the window, they stay";
    CloseWindows();

    ASSERT_FALSE(IsLoaded());
    OpenWindow(true);
    EXPECT_EQ(ResidentReadOnlyPages(), 0);
    const auto* changed = static_cast<const char*>(dlsym(heldByWindows.front(), "changedByLoading"));
    ASSERT_TRUE(changed);
    // Giving back this page too would bring "as built" back from the file, so only pages that
    // still match the file may go.
    EXPECT_STREQ(changed, "changed");
}
} // namespace
