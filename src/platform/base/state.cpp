#include "platform/base/state.h"

#include "platform/base/errors.h"

#include <algorithm>

StateStore::StateStore()
{
    current = this;
}

namespace
{
/// What the stores have left to the end of the process; reachable, so that no leak checker takes it for lost.
std::vector<std::unique_ptr<void, void (*)(void*)>>& LeftOvers()
{
    static auto* const values = new std::vector<std::unique_ptr<void, void (*)(void*)>>();
    return *values;
}
} // namespace

StateStore::~StateStore()
{
    // A value's destructor may ask for others, even for some that have ended already; those are made and ended again.
    while (!inOrderOfCreation.empty())
    {
        auto [slot, value] = std::move(inOrderOfCreation.back());
        inOrderOfCreation.pop_back();
        if (std::ranges::find(leftToProcessEnd, slot) != leftToProcessEnd.end())
            LeftOvers().push_back(std::move(value));
        value.reset();
        slots[slot] = nullptr;
    }
    current = nullptr;
}

std::size_t StateStore::NewSlot()
{
    static std::size_t count = 0;
    return count++;
}

void StateStore::ThrowNoStore()
{
    throw InvalidOperationError("No engine is running");
}

void* StateStore::Adopt(std::size_t slot, Owned value)
{
    slots.resize(std::max(slots.size(), slot + 1));
    slots[slot] = value.get();
    inOrderOfCreation.emplace_back(slot, std::move(value));
    return slots[slot];
}
