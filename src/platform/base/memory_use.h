#pragma once

#include <cstdint>

/// The bytes that the process has allocated and not yet freed.
std::int64_t AllocatedMemory();
