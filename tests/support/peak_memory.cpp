#include "support/peak_memory.h"

#include <fstream>
#include <sstream>
#include <string_view>

namespace
{
/// A line of the kernel's account of the process, in bytes.
std::int64_t StatusOf(std::string_view key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key))
        {
            std::istringstream kilobytes(line.substr(key.size() + 1));
            std::int64_t value = 0;
            kilobytes >> value;
            return value * 1024;
        }
    return 0;
}
} // namespace

PeakMemory::PeakMemory()
{
    // The kernel's peak starts again from what the process holds now.
    std::ofstream("/proc/self/clear_refs") << "5";
    start = StatusOf("VmRSS");
}

std::int64_t PeakMemory::Growth() const
{
    return StatusOf("VmHWM") - start;
}
