/*
 * Takes many slots of mixed sizes from a SlabHeap, writes to all of them and checks alignment,
 * overlap and placement, then checks which request gets a returned slot. A slot belongs to a size
 * rounded up to a multiple of Grain, and both tests rest on that rounding. Give is told the size
 * that was asked of Take.
 */
#include "platform/base/slab_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
struct Taken
{
    unsigned char* memory;
    std::size_t bytes;
};

std::uintptr_t Address(const void* memory)
{
    return reinterpret_cast<std::uintptr_t>(memory);
}
} // namespace

TEST(SlabHeap, CutsEachSizeInTheOrderAskedWithNoSlotOverlappingAnother)
{
    // Sizes of one slot and of slots sharing a rounding, interleaved as a scene's objects are made; many enough that
    // every size fills several slabs.
    const std::size_t sizes[] = {1, 16, 17, 120, 128, 320, 448, SlabHeap::Largest};
    SlabHeap heap;
    std::vector<Taken> taken;
    for (int round = 0; round < 300; ++round)
        for (const std::size_t bytes : sizes)
            taken.push_back({static_cast<unsigned char*>(heap.Take(bytes)), bytes});

    // All slots are filled before one is checked, so that an overlap shows as a slot holding a
    // later slot's value. 251 fits in a byte, and neighbouring slots get different values.
    for (std::size_t i = 0; i < taken.size(); ++i)
        std::memset(taken[i].memory, static_cast<int>(i % 251), taken[i].bytes);
    for (std::size_t i = 0; i < taken.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(Address(taken[i].memory) % SlabHeap::Grain, 0u);
        EXPECT_TRUE(std::all_of(taken[i].memory, taken[i].memory + taken[i].bytes,
                                [&](unsigned char byte) { return byte == i % 251; }));
    }

    // Within a rounded size, the next slot is the one right after, but where a slab ends.
    const auto slotOf = [](std::size_t bytes) {
        // Rounds up: with a Grain of 16, 17 bytes would give 32 / 16 * 16 = 32.
        return (bytes + SlabHeap::Grain - 1) / SlabHeap::Grain * SlabHeap::Grain;
    };
    for (const std::size_t bytes : sizes)
    {
        SCOPED_TRACE(bytes);
        int adjacent = 0, apart = 0;
        const unsigned char* last = nullptr;
        for (const Taken& each : taken)
            if (slotOf(each.bytes) == slotOf(bytes))
            {
                // The first slot has no predecessor and counts as neither.
                if (last)
                    ++(each.memory == last + slotOf(bytes) ? adjacent : apart);
                last = each.memory;
            }
        // A size that shares its rounding with no other takes 300 slots, so of its 299 steps at
        // most 9 may jump to another slab.
        EXPECT_GT(adjacent, 30 * apart);
    }
}

TEST(SlabHeap, HandsWhatWasGivenBackToTheNextRequestOfItsSizeOnly)
{
    SlabHeap heap;
    void* first = heap.Take(300);
    void* second = heap.Take(310);
    heap.Give(first, 300);
    heap.Give(second, 310);

    EXPECT_NE(heap.Take(100), first);
    EXPECT_NE(heap.Take(SlabHeap::Largest), second);
    // 305 gets the slot that was given back as 310, so the rounded size decides, not the exact
    // one.
    EXPECT_EQ(heap.Take(305), second);
    EXPECT_EQ(heap.Take(290), first);
    // Both returned slots are in use again, so this one must be another.
    EXPECT_NE(heap.Take(300), first);
}
