/*
 * Replaces the global `operator new` to count its calls per thread.
 */
#include "allocation_count.h"

#include "platform/base/object.h"

#include <cstdlib>
#include <new>

namespace
{
thread_local std::size_t allocations = 0;
}

std::size_t AllocationCount()
{
    return allocations + ObjectsCutFromSlabs();
}

void* operator new(std::size_t size)
{
    ++allocations;
    // `malloc(0)` may return null, which would pass for exhausted memory.
    if (void* memory = std::malloc(size ? size : 1))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}
