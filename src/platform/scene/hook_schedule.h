#pragma once

#include "platform/scene/component.h"

/// For each frame hook, the running components that have it, in the order they joined.
class HookSchedule
{
public:
    /// The component has begun to run. It joins the lists after its `OnFirstFrame`.
    void Add(Component& component);
    void Remove(Component& component);
    void Remove(Component& component, FrameHook hook);

    void RunFirstFrames();
    void Run(FrameHook hook);

private:
    struct List
    {
        std::vector<Component*> slots; ///< Null where one has left.
        bool hasGaps = false;
    };

    void Join(Component& component);
    void CloseGaps(std::size_t hook);

    std::vector<Ref<Component>> awaitingFirstFrame;
    std::array<List, FrameHookCount> lists;
};
