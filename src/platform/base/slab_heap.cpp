#include "platform/base/slab_heap.h"

#include "platform/base/prefetch.h"

#include <algorithm>
#include <new>

namespace
{
constexpr std::size_t LargestSlabBytes = 64 * 1024;
constexpr std::align_val_t SlabAlignment{CacheLine};
} // namespace

SlabHeap::~SlabHeap()
{
    for (void* slab : slabs)
        ::operator delete(slab, SlabAlignment);
}

void* SlabHeap::Take(std::size_t bytes)
{
    Shelf& shelf = shelves[ShelfOf(bytes)];
    if (Slot* slot = shelf.given)
    {
        shelf.given = slot->next;
        return slot;
    }
    const std::size_t slotBytes = (ShelfOf(bytes) + 1) * Grain;
    if (static_cast<std::size_t>(shelf.slabEnd - shelf.uncut) < slotBytes)
        return CutFromNewSlab(shelf, slotBytes);
    void* slot = shelf.uncut;
    shelf.uncut += slotBytes;
    return slot;
}

void SlabHeap::Give(void* memory, std::size_t bytes)
{
    Shelf& shelf = shelves[ShelfOf(bytes)];
    shelf.given = new (memory) Slot{shelf.given};
}

void* SlabHeap::CutFromNewSlab(Shelf& shelf, std::size_t slotBytes)
{
    // What is left of the slab before is less than a slot, and stays unused.
    const std::size_t slabBytes = std::max(shelf.nextSlabBytes, slotBytes);
    // The slab's entry comes first, so that no failure can leave a slab unlisted.
    void*& entry = slabs.emplace_back(nullptr);
    entry = ::operator new(slabBytes, SlabAlignment);
    char* slab = static_cast<char*>(entry);
    shelf.nextSlabBytes = std::min(slabBytes * 2, LargestSlabBytes);
    shelf.uncut = slab + slotBytes;
    shelf.slabEnd = slab + slabBytes;
    return slab;
}
