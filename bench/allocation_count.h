#pragma once

#include <cstddef>

/// How often the calling thread has used `operator new`, that of objects among them.
std::size_t AllocationCount();
