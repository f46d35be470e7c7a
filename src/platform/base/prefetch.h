#pragma once

#include <cstddef>
#include <cstdint>

/// The unit in which memory comes into the cache.
constexpr std::size_t CacheLine = 64;

/// Asks for the memory of `bytes` from `address` on to be brought into the cache, without waiting for it. A loop over
/// many objects all over the heap calls it some steps ahead of each object's turn. Any address is harmless; null asks
/// for nothing, since even a fetch that cannot succeed may cost a walk of the page tables.
inline void Prefetch(const void* address, std::size_t bytes)
{
    if (!address)
        return;
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(address) & ~(CacheLine - 1);
    const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(address) + bytes;
    for (std::uintptr_t line = first; line < end; line += CacheLine)
        __builtin_prefetch(reinterpret_cast<const void*>(line));
}

/// The same for the whole of an object of static type `T`.
template <class T>
void Prefetch(const T* object)
{
    Prefetch(object, sizeof(T));
}
