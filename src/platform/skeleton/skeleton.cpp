/*
 * Holds one character's changing state on top of its shared data. What a slot shows is kept both
 * as a name and as the attachment found for it, so `Show` can look the name up again whenever the
 * skin changes. Resetting goes through `Show` as well, so the skin that is worn stays on.
 */
#include "platform/skeleton/skeleton.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

#include <algorithm>

namespace
{
void ShowInNamedSlot(Skeleton& skeleton, std::string_view slotName, std::string name)
{
    const Ref<Slot> slot = skeleton.FindSlot(slotName);
    if (!slot)
        throw ArgumentError(fmt::format("The skeleton \"{}\" has no slot \"{}\"", skeleton.Data().Name(), slotName));
    skeleton.Show(*slot, std::move(name));
}
} // namespace

void Slot::Describe(Registry& types)
{
    types.Class<Slot>("Slot")
        .Property("name", [](Slot& self) { return self.name; })
        .Field("attachment", &Slot::attachment, Scripts::ReadOnly)
        .Field("color", &Slot::color);
}

void Skeleton::Describe(Registry& types)
{
    types.Class<Skeleton>("Skeleton")
        .Property("skin", &Skeleton::GetSkin)
        .Method("FindSlot", &Skeleton::FindSlot)
        .Method("Show", &ShowInNamedSlot)
        .Method("ResetSlots", &Skeleton::ResetSlots)
        .Method("ResetPose", &Skeleton::ResetPose);
}

Skeleton::Skeleton(SkeletonData& data) : data(data), defaultSkin(data.skins.ValueOf(Skin::DefaultName))
{
    // A slot's index is its position in this list, and skins and clips refer to it by that number.
    // The slots must exist before `ResetPose` fills them.
    for (const auto& [name, slot] : data.slots)
        slots.push_back(New<Slot>(static_cast<int>(slots.size()), name, slot));
    ResetPose();
}

Ref<Slot> Skeleton::FindSlot(std::string_view name) const
{
    const auto found = std::ranges::find(slots, name, &Slot::name);
    return found == slots.end() ? nullptr : *found;
}

void Skeleton::Show(Slot& slot, std::string name)
{
    const Skin::Key key{slot.index, name};
    slot.attachment = skin ? skin->Find(key) : nullptr;
    if (!slot.attachment && defaultSkin)
        slot.attachment = defaultSkin->Find(key);
    // Kept even when no skin has an attachment for it, since a later skin may have one.
    slot.shownName = std::move(name);
}

void Skeleton::SetSkin(const Ref<Skin>& value)
{
    skin = value;
    // `Show` takes the name by value, so passing the slot's own `shownName` is no clash.
    for (const Ref<Slot>& slot : slots)
        Show(*slot, slot->shownName);
}

Ref<Skin> Skeleton::CopyOfSkin() const
{
    const Ref<Skin> copy = New<Skin>(skin ? skin->name : "");
    // The default skin's entries are copied first and the worn skin's after them. Either skin may
    // be null and is then passed over.
    for (const Ref<Skin>& source : {defaultSkin, skin})
        if (source)
            copy->CopyEntriesFrom(*source);
    return copy;
}

void Skeleton::ResetSlot(Slot& slot)
{
    Show(slot, slot.data.setupAttachment);
    slot.color = slot.data.setupColor;
}

void Skeleton::ResetSlots()
{
    for (const Ref<Slot>& slot : slots)
        ResetSlot(*slot);
}

void Skeleton::ResetPose()
{
    // The whole list is replaced, so a reference from `PoseOf` or a span from `Poses` must not be
    // kept across this call.
    poses = data->SetupPose();
    ResetSlots();
}
