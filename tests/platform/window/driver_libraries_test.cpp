#include "platform/window/driver_libraries.h"

#include "platform/base/files.h"
#include "support/engine_test.h"

#include <dlfcn.h>
#include <unistd.h>

namespace
{
class DriverLibrariesTest : public EngineTest
{
protected:
    DriverLibrariesTest() { setenv("LIBRARY_TO_LOAD_MARK", mark.c_str(), 1); }

    static bool IsLoaded()
    {
        void* const library = dlopen(LIBRARY_TO_LOAD, RTLD_NOW | RTLD_NOLOAD);
        if (library)
            dlclose(library);
        return library;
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
        for (void* library : std::exchange(heldByWindows, {}))
            dlclose(library);
    }

    void TearDown() override
    {
        CloseWindows();
        unsetenv("LIBRARY_TO_LOAD_MARK");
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
} // namespace
