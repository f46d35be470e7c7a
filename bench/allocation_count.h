#pragma once

#include <cstddef>

/// How often the calling thread has used `operator new`.
std::size_t AllocationCount();
