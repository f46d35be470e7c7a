/*
 * Keeps a list of group members and releases those being dragged, all in one call. Members are
 * subscribed to when the first frame comes or when they are added, and their BeforeDestroy event
 * takes them off the list.
 */
#include "components/touch/group_control.h"

#include "components/touch/drag_object.h"
#include "components/touch/press_switches.h"
#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"

void GroupControlAdapter::Describe(Registry& types)
{
    types.Class<GroupControlAdapter, Component>("GroupControlAdapter")
        .Event("BeforeDestroy", &GroupControlAdapter::BeforeDestroy);
}

void GroupControl::Describe(Registry& types)
{
    types.Class<GroupControl, Component>("GroupControl")
        .Field("m_array", &GroupControl::m_array)
        .Method("AddGameObject2Array", &GroupControl::AddGameObject2Array)
        .Method("ClearArray", &GroupControl::ClearArray)
        .Method("RemoveMissing", &GroupControl::RemoveMissing)
        .Method("BeforeDestroy", &GroupControl::BeforeDestroy)
        .Method("SetPressFalse", &GroupControl::SetPressFalse);
}

void GroupControl::OnFirstFrame()
{
    // Empty entries are passed over but stay in the list until RemoveMissing.
    for (const Ref<GroupControlAdapter>& member : m_array)
        if (member)
            member->BeforeDestroy.Add({this, &GroupControl::BeforeDestroy});
}

void GroupControl::AddGameObject2Array(const Ref<SceneObject>& go)
{
    if (const Ref<GroupControlAdapter> member = GameUtils::FindComponent<GroupControlAdapter>(go))
    {
        m_array.push_back(member);
        member->BeforeDestroy.Add({this, &GroupControl::BeforeDestroy});
    }
}

void GroupControl::RemoveMissing()
{
    std::erase_if(m_array, [](const Ref<GroupControlAdapter>& member) { return !member; });
}

void GroupControl::BeforeDestroy(const Ref<GroupControlAdapter>& sender)
{
    // Erasing by value does nothing when the member is no longer listed, for example after the
    // list was cleared.
    std::erase(m_array, sender);
}

void GroupControl::SetPressFalse()
{
    // Iterates over a copy, since a release that destroys a member can lead to an erase from
    // m_array through BeforeDestroy. Each member is tested again at its turn, and those without a
    // DragObject or not held by a touch are skipped.
    for (const Ref<GroupControlAdapter>& member : std::vector(m_array))
        if (const Ref<DragObject> drag = member ? member->GetComponent<DragObject>() : nullptr;
            drag && drag->IsTouched())
            GameUtils::SetPressFalse(member->Owner(), false, false);
}
