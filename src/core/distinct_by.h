#pragma once

#include <functional>
#include <ranges>
#include <set>

namespace Extensions
{
/// The elements of a range whose key has not come up before. Nothing runs until it is walked, and every walk starts
/// afresh. The range must outlive it.
template <std::ranges::input_range Range, class KeySelector>
class DistinctBy
{
public:
    DistinctBy(const Range& source, KeySelector keySelector) : source(source), keySelector(std::move(keySelector)) {}

    class Iterator
    {
    public:
        explicit Iterator(const DistinctBy& view) : view(view), position(std::ranges::begin(view.source)) { Settle(); }

        decltype(auto) operator*() const { return *position; }
        bool operator==(std::default_sentinel_t) const { return position == std::ranges::end(view.source); }

        Iterator& operator++()
        {
            ++position;
            Settle();
            return *this;
        }

    private:
        using Position = std::ranges::iterator_t<const Range>;

        void Settle()
        {
            while (*this != std::default_sentinel && !seen.insert(std::invoke(view.keySelector, *position)).second)
                ++position;
        }

        const DistinctBy& view;
        Position position;
        std::set<std::remove_cvref_t<std::indirect_result_t<const KeySelector&, Position>>> seen;
    };

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

private:
    const Range& source;
    KeySelector keySelector;
};
} // namespace Extensions
