// A library for the tests of what is loaded ahead of the window: loading it adds the number of the thread that loads it
// to the file that LIBRARY_TO_LOAD_MARK names.

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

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
}
} // namespace
