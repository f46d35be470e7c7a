#pragma once

#include <cstddef>
#include <vector>

/// Memory for many small objects of a few sizes, asked for and given back one at a time on one thread. Each size is
/// cut from slabs of its own in the order asked, so that objects of one kind made one after another lie one after
/// another, and a pass over them in that order reads memory as a stream instead of all over the heap. What is given
/// back serves the next request of its size first. Slabs go back to the system only with the heap.
class SlabHeap
{
public:
    /// Sizes are rounded up to a multiple of this, and every slot is aligned to it.
    static constexpr std::size_t Grain = 16;
    /// Larger requests are for the caller to serve otherwise.
    static constexpr std::size_t Largest = 1024;

    SlabHeap() = default;
    SlabHeap(const SlabHeap&) = delete;
    SlabHeap& operator=(const SlabHeap&) = delete;
    ~SlabHeap();

    /// `bytes` from 1 to `Largest`.
    void* Take(std::size_t bytes);
    /// `bytes` as it was asked of `Take`.
    void Give(void* memory, std::size_t bytes);

private:
    struct Slot
    {
        Slot* next;
    };

    /// The slots of one size.
    struct Shelf
    {
        Slot* given = nullptr;
        char* uncut = nullptr;
        char* slabEnd = nullptr;
        /// Of the next slab: small sizes in use only by a few objects keep little, many objects of one size get
        /// large slabs.
        std::size_t nextSlabBytes = 4096;
    };

    static std::size_t ShelfOf(std::size_t bytes) { return (bytes - 1) / Grain; }

    void* CutFromNewSlab(Shelf& shelf, std::size_t slotBytes);

    Shelf shelves[Largest / Grain];
    std::vector<void*> slabs;
};
