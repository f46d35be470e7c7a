#pragma once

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
        const auto found = positions.find(key);
        return found == positions.end() ? nullptr : &entries[found->second].second;
    }

    const T* Find(std::string_view key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    bool Contains(std::string_view key) const { return positions.contains(key); }

    /// A copy of the value; `T()` when the key is missing.
    T ValueOf(std::string_view key) const
    {
        const T* value = Find(key);
        return value ? *value : T();
    }

    /// Appends a default value when the key is missing.
    T& operator[](std::string_view key)
    {
        if (T* value = Find(key))
            return *value;
        const auto added = positions.emplace(key, entries.size()).first;
        return entries.emplace_back(added->first, T()).second;
    }

    /// Takes time in proportion to the size of the map.
    bool Erase(std::string_view key)
    {
        const auto found = positions.find(key);
        if (found == positions.end())
            return false;

        const std::size_t erased = found->second;
        positions.erase(found);
        entries.erase(entries.begin() + erased);
        for (auto& [name, position] : positions)
            position -= position > erased;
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
    std::vector<Entry> entries;
    StringMap<std::size_t> positions;
};
