#include "platform/base/state.h"

#include "platform/base/errors.h"

#include <algorithm>

StateStore::StateStore()
{
    current = this;
}

StateStore::~StateStore()
{
    // A value's destructor may ask for others, even for some that have ended already; those are made and ended again.
    while (!inOrderOfCreation.empty())
    {
        auto [slot, value] = std::move(inOrderOfCreation.back());
        inOrderOfCreation.pop_back();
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
