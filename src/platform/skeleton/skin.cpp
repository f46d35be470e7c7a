/*
 * Keeps attachments in a list with one entry per key, each with the original that `Revert`
 * restores. `Define` sets both, `Replace` only the attachment in use, and `EntryFor` adds an entry
 * when a key is new.
 */
#include "platform/skeleton/skin.h"

#include "platform/reflect/registry.h"

#include <algorithm>

void Skin::Describe(Registry& types)
{
    types.Class<Skin>("Skin").Property("name", [](Skin& self) { return self.name; });
}

Ref<Attachment> Skin::Find(const Key& key) const
{
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? nullptr : found->attachment;
}

void Skin::Define(const Key& key, Attachment& attachment)
{
    EntryFor(key) = {key, attachment, attachment};
}

void Skin::Replace(const Key& key, Attachment& attachment)
{
    EntryFor(key).attachment = attachment;
}

void Skin::Revert(const Key& key)
{
    Entry& entry = EntryFor(key);
    entry.attachment = entry.original;
    // Without an original the entry is empty now and goes, as does one that `EntryFor` has only
    // just added for an unknown key.
    std::erase_if(entries, [](const Entry& other) { return !other.attachment; });
}

void Skin::CopyEntriesFrom(const Skin& other)
{
    for (const Entry& source : other.entries)
    {
        Entry& entry = EntryFor(source.key);
        entry.attachment = source.attachment->Copy(true);
        if (source.original)
            entry.original = source.original;
    }
}

Skin::Entry& Skin::EntryFor(const Key& key)
{
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? entries.emplace_back(Entry{key}) : *found;
}
