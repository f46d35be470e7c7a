#pragma once

#include "platform/skeleton/attachments.h"

/// A wardrobe: attachments by slot and by the name under which poses and animations ask for them.
class Skin final : public Object
{
public:
    static void Describe(Registry& types);

    /// Of the skin that stands in for whatever another lacks.
    static constexpr std::string_view DefaultName = "default";

    struct Key
    {
        int slot = 0;
        std::string name;

        auto operator<=>(const Key&) const = default;
    };

    struct Entry
    {
        Key key;
        Ref<Attachment> attachment;
        Ref<Attachment> original; ///< What the skeleton's file has under this key, if anything.
    };

    explicit Skin(std::string name) : name(std::move(name)) {}

    /// In the order they were first set.
    const std::vector<Entry>& Entries() const { return entries; }

    /// Null when there is none.
    Ref<Attachment> Find(const Key& key) const;

    /// Sets an entry that `Revert` comes back to.
    void Define(const Key& key, Attachment& attachment);
    void Replace(const Key& key, Attachment& attachment);
    void Revert(const Key& key);

    /// Sets every entry of `other`, with a copy of its attachment.
    void CopyEntriesFrom(const Skin& other);

    const std::string name;

private:
    Entry& EntryFor(const Key& key);

    std::vector<Entry> entries;
};
