#pragma once

#include <memory>
#include <vector>

/// Owns what would otherwise be statics: one value per type, made on first use and destroyed in reverse order.
/// The engine owns the one there is, so a new engine starts from nothing. Main thread only.
class StateStore
{
public:
    StateStore();
    ~StateStore();
    StateStore(const StateStore&) = delete;

    static StateStore& Current()
    {
        if (!current) [[unlikely]]
            ThrowNoStore();
        return *current;
    }

    template <class T>
    T& Get()
    {
        if (T* value = Find<T>()) [[likely]]
            return *value;
        return *static_cast<T*>(Adopt(SlotOf<T>(), {new T(), [](void* value) { delete static_cast<T*>(value); }}));
    }

    /// Leaves the `T`, when there is one, to the end of the process instead of destroying it with the others: for a
    /// value that holds only memory and handles, which the process's end gives back faster than its destructor would.
    template <class T>
    void LeaveToProcessEnd()
    {
        leftToProcessEnd.push_back(SlotOf<T>());
    }

    /// Null when nothing has asked for a `T` yet.
    template <class T>
    T* Find()
    {
        const std::size_t slot = SlotOf<T>();
        return slot < slots.size() ? static_cast<T*>(slots[slot]) : nullptr;
    }

private:
    using Owned = std::unique_ptr<void, void (*)(void*)>;

    template <class T>
    static std::size_t SlotOf()
    {
        static const std::size_t slot = NewSlot();
        return slot;
    }

    static std::size_t NewSlot();
    [[noreturn]] static void ThrowNoStore();
    void* Adopt(std::size_t slot, Owned value);

    static inline StateStore* current = nullptr;
    std::vector<void*> slots;
    std::vector<std::pair<std::size_t, Owned>> inOrderOfCreation;
    std::vector<std::size_t> leftToProcessEnd; ///< Slots.
};

/// The running engine's one `T`.
template <class T>
T& State()
{
    return StateStore::Current().Get<T>();
}
