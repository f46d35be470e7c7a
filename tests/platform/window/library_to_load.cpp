// A library for the tests of what is loaded ahead of the window: loading it adds the number of the thread that loads it
// to the file that LIBRARY_TO_LOAD_MARK names and, when LIBRARY_TO_LOAD_CHANGE is set, changes a page of its read-only
// data, as a debugger's breakpoint would.

#include <sys/mman.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

extern "C" alignas(4096) const char changedByLoading[4096];
alignas(4096) const char changedByLoading[4096] = "as built";

namespace
{
[[gnu::constructor]] void MarkLoaded()
{
    if (const char* mark = std::getenv("LIBRARY_TO_LOAD_MARK"))
        if (std::FILE* file = std::fopen(mark, "a"))
        {
            std::fprintf(file, "%d\n", static_cast<int>(gettid()));
            std::fclose(file);
        }

    if (std::getenv("LIBRARY_TO_LOAD_CHANGE"))
    {
        // Where the system's pages are larger than the array's alignment, the whole page that holds it.
        const auto pageSize = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
        auto* const page =
            reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(changedByLoading) & ~(pageSize - 1));
        mprotect(page, sizeof changedByLoading, PROT_READ | PROT_WRITE);
        // Written as a debugger would: unseen by the compiler, which may drop a plain store to a constant.
        auto* changed = const_cast<char*>(changedByLoading);
        asm volatile("" : "+r"(changed));
        std::strcpy(changed, "changed");
        mprotect(page, sizeof changedByLoading, PROT_READ);
    }
}
} // namespace
