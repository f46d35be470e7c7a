/*
 * Keeps siblings in order by leaving a null slot where one is removed and closing such gaps before
 * positions are next used, with each member's transform remembering its slot.
 */
#include "platform/scene/sibling_list.h"

#include "platform/scene/scene_object.h"

#include <algorithm>

Transform& SiblingList::At(std::size_t index) const
{
    CloseGaps();
    return slots[index]->GetTransform();
}

std::size_t SiblingList::IndexOf(const Transform& member) const
{
    CloseGaps();
    return member.slot;
}

void SiblingList::Add(Transform& member)
{
    // Bounds the waste: with 4 members and 5 gaps the list is compacted before it grows.
    if (gaps > Size())
        CloseGaps();
    member.slot = slots.size();
    slots.emplace_back(member.Owner());
}

void SiblingList::Remove(Transform& member)
{
    slots[member.slot] = nullptr;
    ++gaps;
}

void SiblingList::Move(Transform& member, std::size_t index)
{
    // IndexOf closes the gaps first, so `index` counts members. Moving A to 2 in A B C D gives B C
    // A D.
    const auto from = slots.begin() + IndexOf(member), to = slots.begin() + index;
    if (from < to)
        std::rotate(from, from + 1, to + 1);
    else
        std::rotate(to, from, from + 1);
    Renumber();
}

void SiblingList::CloseGaps() const
{
    if (std::exchange(gaps, 0) == 0)
        return;
    std::erase_if(slots, [](const Ref<SceneObject>& slot) { return !slot; });
    Renumber();
}

void SiblingList::Renumber() const
{
    for (std::size_t slot = 0; const Ref<SceneObject>& object : slots)
        object->GetTransform().slot = slot++;
}
