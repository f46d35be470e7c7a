/*
 * Keeps a list per frame hook and calls the components in it. A new component waits for
 * `RunFirstFrames`, then joins the end of each list whose hook it has. Its `hookSlots` entry and
 * its index in that list must agree, so removal leaves a null and `Run` closes the gaps after its
 * loop.
 */
#include "platform/scene/hook_schedule.h"

#include "platform/base/log.h"

void HookSchedule::Add(Component& component)
{
    if (component.hadFirstFrame)
        Join(component);
    else
        awaitingFirstFrame.emplace_back(component);
}

void HookSchedule::Join(Component& component)
{
    for (std::size_t hook = 0; hook < FrameHookCount; ++hook)
    {
        if (component.lacksHook[hook])
            continue;
        component.hookSlots[hook] = static_cast<int>(lists[hook].slots.size());
        lists[hook].slots.push_back(&component);
    }
}

void HookSchedule::Remove(Component& component)
{
    for (std::size_t hook = 0; hook < FrameHookCount; ++hook)
        Remove(component, static_cast<FrameHook>(hook));
}

void HookSchedule::Remove(Component& component, FrameHook hook)
{
    List& list = lists[static_cast<std::size_t>(hook)];
    if (const int slot = std::exchange(component.hookSlots[static_cast<std::size_t>(hook)], -1); slot >= 0)
    {
        list.slots[slot] = nullptr;
        list.hasGaps = true;
    }
}

void HookSchedule::RunFirstFrames()
{
    for (const Ref<Component>& component : std::exchange(awaitingFirstFrame, {}))
    {
        // `Remove` leaves the waiting list alone, so a component may have stopped since, or be
        // listed twice.
        if (!component->running || component->hadFirstFrame)
            continue;
        component->hadFirstFrame = true;
        // Joining before the hook lets a component that is removed inside `OnFirstFrame` find its
        // slots and give them up.
        Join(*component);
        GuardedHook(*component, [&] { component->OnFirstFrame(); });
    }
}

void HookSchedule::Run(FrameHook hook)
{
    // By index, and only as far as the list went: hooks enable and disable components.
    const List& list = lists[static_cast<std::size_t>(hook)];
    for (std::size_t i = 0, count = list.slots.size(); i < count; ++i)
        if (Component* component = list.slots[i])
            GuardedHook(*component, [&] { component->Run(hook); });

    if (list.hasGaps)
        CloseGaps(static_cast<std::size_t>(hook));
}

void HookSchedule::CloseGaps(std::size_t hook)
{
    List& list = lists[hook];
    std::erase(list.slots, nullptr);
    list.hasGaps = false;
    // Slots A, null, C have become A, C, so C's index goes from 2 to 1.
    for (int slot = 0; Component * component : list.slots)
        component->hookSlots[hook] = slot++;
}
