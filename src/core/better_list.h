#pragma once

#include "core/buffer_pool.h"
#include "platform/base/callback.h"
#include "platform/base/errors.h"
#include "platform/base/maths.h"
#include "platform/base/state.h"

#include <span>

class Registry;

namespace TQFramework
{
/// A growable list whose arrays come from a pool and go back to it, so that steady use allocates nothing.
template <class T>
class BetterList final : public Object
{
public:
    using CompareFunc = Callback<int(T left, T right)>;

    /// Growing beyond it is a `RangeError`.
    static constexpr int LongestList = 1 << 24;

    int Size() const { return size; }

    /// Takes more or fewer of the array's slots as used. Throws `RangeError` beyond the array.
    void SetSize(int value) { size = static_cast<int>(CheckedIndex(value, buffer.size() + 1)); }

    /// The whole array; empty before the first growth and after a release.
    const std::vector<T>& Buffer() const { return buffer; }

    /// Any slot of the array, used or not. Throws `RangeError` outside it.
    T& operator[](int i) { return buffer[CheckedIndex(i, buffer.size())]; }

    auto begin() const { return buffer.begin(); }
    auto end() const { return buffer.begin() + size; }

    void Reserve(int capacity)
    {
        if (buffer.empty() || Capacity() < capacity)
            Grow(capacity);
    }

    /// Keeps the array and what is in it.
    void Clear() { size = 0; }

    void Release()
    {
        size = 0;
        ResizeBuffer({});
    }

    void Add(T item)
    {
        Reserve(size + 1);
        buffer[size++] = std::move(item);
    }

    /// An index outside the used slots appends.
    void Insert(int index, T item)
    {
        const bool inside = IsUsed(index);
        Add(std::move(item));
        if (inside)
            MoveTailTo(index, 1);
    }

    void AddRange(std::span<const T> collection, int rangeCount) { InsertRange(size, 0, collection, rangeCount); }
    void InsertRange(int index, std::span<const T> collection, int rangeCount)
    {
        InsertRange(index, 0, collection, rangeCount);
    }

    /// Inserts `rangeCount` items, or as many as the collection has, which must not be this list's own array. Throws
    /// `RangeError` when either index lies beyond the list's size, or the range outside the collection.
    void InsertRange(int index, int collectionStartIndex, std::span<const T> collection, int rangeCount)
    {
        CheckedIndex(index, size + 1);
        CheckedIndex(collectionStartIndex, size + 1);
        const int count = static_cast<int>(std::min<std::ptrdiff_t>(std::ssize(collection), rangeCount));
        if (count <= 0)
            return;
        CheckedIndex(collectionStartIndex + count - 1, collection.size());

        Reserve(size + count);
        std::ranges::copy(collection.subspan(collectionStartIndex, count), buffer.begin() + size);
        size += count;
        MoveTailTo(index, count);
    }

    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    /// -1 when it is not there.
    int IndexOf(const T& item) const
    {
        const auto found = std::find(begin(), end(), item);
        return found == end() ? -1 : static_cast<int>(found - begin());
    }

    bool Remove(const T& item)
    {
        const int index = IndexOf(item);
        RemoveAt(index);
        return index >= 0;
    }

    /// Nothing for an index outside the used slots.
    void RemoveAt(int index)
    {
        if (!IsUsed(index))
            return;
        std::shift_left(buffer.begin() + index, buffer.begin() + size, 1);
        Pop();
    }

    /// Takes the last item off; an empty list gives the default value, which scripts see as nil.
    T Pop() { return size > 0 ? std::exchange(buffer[--size], T()) : T(); }

    /// The list's own array, after trimming it to the used slots.
    const std::vector<T>& ToArray()
    {
        if (size == 0)
            Release();
        else if (size < Capacity())
            ResizeBuffer(Pool().TakeExactly(size));
        return buffer;
    }

    /// Stable. It exchanges neighbours, so it stays in bounds, and ends, whatever a script's comparer does or answers.
    void Sort(const CompareFunc& comparer)
    {
        const int count = size;
        bool swapped = true;
        for (int pass = 0, start = 0; swapped && pass < count; ++pass)
        {
            swapped = false;
            for (int i = start; i + 1 < std::min(size, count); ++i)
            {
                if (comparer(buffer[i], buffer[i + 1]) > 0)
                {
                    std::swap((*this)[i], (*this)[i + 1]);
                    swapped = true;
                }
                else if (!swapped)
                    start = std::max(i - 1, 0);
            }
        }
    }

private:
    static constexpr int ShortestArray = 32;

    static BufferPool<T>& Pool() { return State<BufferPool<T>>(); }
    int Capacity() const { return static_cast<int>(buffer.size()); }
    bool IsUsed(int index) const { return index >= 0 && index < size; }

    /// Brings the last `count` items to `index`.
    void MoveTailTo(int index, int count)
    {
        std::rotate(buffer.begin() + index, buffer.begin() + size - count, buffer.begin() + size);
    }

    void Grow(int min)
    {
        if (min > LongestList)
            throw RangeError("A list cannot hold " + std::to_string(min) + " items");

        const int doubled = std::max(2 * Capacity(), ShortestArray);
        const int desired = doubled >= min ? doubled : min / ShortestArray * 2 * ShortestArray;
        ResizeBuffer(Pool().TakeAtLeast(std::max({Capacity() + 1, ShortestArray, min}), desired));
    }

    /// Moves the items into `array`, and gives the old one back.
    void ResizeBuffer(std::vector<T> array)
    {
        std::move(buffer.begin(), buffer.begin() + size, array.begin());
        Pool().RecycleBuffer(std::exchange(buffer, std::move(array)));
    }

    std::vector<T> buffer;
    int size = 0; ///< The used slots, at the start of `buffer`.
};

/// Scripts know the list of texts.
void DescribeBetterList(Registry& types);
} // namespace TQFramework
