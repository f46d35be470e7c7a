/*
 * Counts the process's memory by adding the heap's own figures to a running total of directly
 * mapped pages.
 */
#include "platform/base/memory_use.h"

#include <malloc.h>
#include <sys/mman.h>

#include <atomic>
#include <new>

namespace
{
/// Of `AllocatePages`, which the heap does not see.
std::atomic<std::int64_t> pageBytes = 0;
} // namespace

std::int64_t AllocatedMemory()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<std::int64_t>(heap.uordblks + heap.hblkhd) + pageBytes;
}

void* AllocatePages(std::size_t size)
{
    void* const pages = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    // Counted only once the mapping has succeeded.
    pageBytes += static_cast<std::int64_t>(size);
    return pages;
}

void FreePages(void* pages, std::size_t size)
{
    munmap(pages, size);
    // `size` must match the one given to `AllocatePages`, or the total drifts.
    pageBytes -= static_cast<std::int64_t>(size);
}
