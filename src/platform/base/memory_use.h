#pragma once

#include <cstddef>
#include <cstdint>

/// The bytes that the process has allocated and not yet freed, those of `AllocatePages` among them.
std::int64_t AllocatedMemory();

/// Pages of their own, which come zeroed, take memory only where they are written and go back to the system when
/// freed. Throws `std::bad_alloc`.
void* AllocatePages(std::size_t size);
void FreePages(void* pages, std::size_t size);
