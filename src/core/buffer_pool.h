#pragma once

#include "platform/scene/clock.h"

#include <algorithm>
#include <bit>
#include <list>
#include <vector>

namespace TQFramework
{
/// The arrays that the `BetterList`s of one element type have given back: `State<BufferPool<T>>()`.
/// An array is handed out with whatever its last owner left in it.
template <class T>
class BufferPool
{
public:
    using Array = std::vector<T>;

    /// Frames without use after which the arrays of a length are dropped, unless that is a power of two.
    static constexpr int collectCondition = 12000;

    /// The shortest free array of at least `minLength`, or else a new one of `desiredLength`.
    Array TakeAtLeast(int minLength, int desiredLength)
    {
        CleanOldBuffer();
        const auto stocked = std::find_if(FirstFrom(minLength), _bufferMap.end(),
                                          [](const BufferPoolNode& node) { return !node.bufferPool.empty(); });
        return TakeExactly(stocked != _bufferMap.end() ? stocked->bufferLength : desiredLength);
    }

    Array TakeExactly(int length)
    {
        std::list<Array>& free = GetCachedBufferPoolNode(length).bufferPool;
        if (free.empty())
            return Array(length);

        _invalidNode.splice(_invalidNode.end(), free, free.begin());
        return std::move(_invalidNode.back());
    }

    void RecycleBuffer(Array dirtyBuffer)
    {
        if (dirtyBuffer.empty())
            return;

        std::list<Array>& free = GetCachedBufferPoolNode(static_cast<int>(dirtyBuffer.size())).bufferPool;
        if (_invalidNode.empty())
            _invalidNode.emplace_back();
        free.splice(free.end(), _invalidNode, std::prev(_invalidNode.end()));
        free.back() = std::move(dirtyBuffer);
    }

private:
    struct BufferPoolNode
    {
        int bufferLength = 0;
        int lastUsedFrame = 0;
        std::list<Array> bufferPool;
    };

    auto FirstFrom(int length)
    {
        return std::ranges::lower_bound(_bufferMap, length, {}, &BufferPoolNode::bufferLength);
    }

    /// Made when missing, and marked as used.
    BufferPoolNode& GetCachedBufferPoolNode(int length)
    {
        CleanOldBuffer();
        auto node = FirstFrom(length);
        if (node == _bufferMap.end() || node->bufferLength != length)
            node = _bufferMap.insert(node, BufferPoolNode{length});
        node->lastUsedFrame = Time::FrameCount();
        return *node;
    }

    /// Looks at one entry a frame, in turn.
    void CleanOldBuffer()
    {
        const int frame = Time::FrameCount();
        if (_bufferMap.empty() || frame == lastCleanFrame)
            return;
        lastCleanFrame = frame;

        if (collectIndex >= _bufferMap.size())
            collectIndex = 0;
        BufferPoolNode& node = _bufferMap[collectIndex++];
        const bool isPowerOfTwo = std::has_single_bit(static_cast<unsigned>(node.bufferLength));
        if (!isPowerOfTwo && frame - node.lastUsedFrame >= collectCondition)
        {
            node.bufferPool.clear();
            node.lastUsedFrame = frame;
        }
    }

    std::vector<BufferPoolNode> _bufferMap; ///< One entry for each length, shortest first.
    std::list<Array> _invalidNode;          ///< Spare links, so that giving an array back allocates nothing.
    std::size_t collectIndex = 0;
    int lastCleanFrame = 0;
};
} // namespace TQFramework
