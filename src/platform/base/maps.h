#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct StringHash : std::hash<std::string_view>
{
    using is_transparent = void;
};

/// A map whose order nobody sees. It can be searched with a `std::string_view`.
template <class T>
using StringMap = std::unordered_map<std::string, T, StringHash, std::equal_to<>>;

/// A map that keeps its entries in the order they were added. Adding and erasing move the values.
template <class T>
class OrderedMap
{
public:
    using Entry = std::pair<std::string, T>;

    /// Null when the key is missing.
    T* Find(std::string_view key)
    {
        const std::uint32_t entry = EntryOf(key);
        return entry == Slot::Empty ? nullptr : &entries[entry].second;
    }

    const T* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return Find(key); }

    /// A copy of the value; `T()` when the key is missing.
    T ValueOf(std::string_view key) const
    {
        const T* value = Find(key);
        return value ? *value : T();
    }

    /// Appends a default value when the key is missing.
    T& operator[](std::string_view key)
    {
        const std::size_t hash = StringHash()(key);
        if (!index.empty())
            if (const Slot slot = index[Place(key, hash)]; slot.entry != Slot::Empty)
                return entries[slot.entry].second;

        if (2 * (entries.size() + 1) > index.size())
            Reindex(std::max<std::size_t>(16, 2 * index.size()));
        index[Place(key, hash)] = {static_cast<std::uint32_t>(entries.size()), static_cast<std::uint32_t>(hash)};
        return entries.emplace_back(std::string(key), T()).second;
    }

    /// Takes time in proportion to the size of the map.
    bool Erase(std::string_view key)
    {
        const std::uint32_t entry = EntryOf(key);
        if (entry == Slot::Empty)
            return false;
        entries.erase(entries.begin() + entry);
        Reindex(index.size());
        return true;
    }

    void Clear() { *this = {}; }

    std::size_t size() const { return entries.size(); }
    bool empty() const { return entries.empty(); }
    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    /// An open-addressed table of positions in `entries`, with part of each key's hash so that a search rarely
    /// reads an entry that is not the one it wants.
    struct Slot
    {
        static constexpr std::uint32_t Empty = UINT32_MAX;

        std::uint32_t entry = Empty;
        std::uint32_t hash = 0;
    };

    /// That of the key, or the empty slot where it would go. The table is a power of two in size, and never full.
    std::size_t Place(std::string_view key, std::size_t hash) const
    {
        const std::size_t mask = index.size() - 1;
        for (std::size_t place = hash & mask;; place = (place + 1) & mask)
        {
            const Slot& slot = index[place];
            if (slot.entry == Slot::Empty ||
                (slot.hash == static_cast<std::uint32_t>(hash) && entries[slot.entry].first == key))
                return place;
        }
    }

    std::uint32_t EntryOf(std::string_view key) const
    {
        return index.empty() ? Slot::Empty : index[Place(key, StringHash()(key))].entry;
    }

    void Reindex(std::size_t size)
    {
        index.assign(size, Slot());
        for (std::size_t i = 0; i < entries.size(); ++i)
        {
            const std::size_t hash = StringHash()(entries[i].first);
            index[Place(entries[i].first, hash)] = {static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(hash)};
        }
    }

    std::vector<Entry> entries;
    std::vector<Slot> index;
};
