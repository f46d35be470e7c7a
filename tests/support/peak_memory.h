#pragma once

#include <cstdint>

/// How much more memory the process has held at its peak than when this was made, in bytes, counting what it has
/// touched rather than what it has asked for. Only one should exist at a time: it starts the process's count afresh.
class PeakMemory
{
public:
    PeakMemory();

    std::int64_t Growth() const;

private:
    std::int64_t start;
};
