/*
 * Keeps key and value pairs in a plain list that is searched from the front, and gives scripts
 * index access and the list of keys.
 */
#include "core/objects/tag_map.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"

#include <algorithm>

void TagMap::Describe(Registry& types)
{
    types.Class<TagMap>("TagMap", Scripts::Hidden)
        .Method(TypeInfo::GetItemName, &TagMap::Get)
        .Method(TypeInfo::SetItemName, &TagMap::Set)
        .Method(TypeInfo::ItemKeysName, &TagMap::Keys);
}

Variant TagMap::Get(const Variant& key) const
{
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found != entries.end() ? found->value : Variant();
}

void TagMap::Set(const Variant& key, const Variant& value)
{
    // NaN is the one value unequal to itself. As a key it could not be found again, and each call
    // would add another entry.
    if (key.IsNull() || key != key)
        throw ArgumentError("The key of a tag can be neither nil nor NaN");

    if (const auto found = std::ranges::find(entries, key, &Entry::key); found == entries.end())
        entries.push_back({key, value});
    else
        found->value = value;
    // Null values are stored first and swept out here, which covers both a present and an absent
    // key.
    std::erase_if(entries, [](const Entry& entry) { return entry.value.IsNull(); });
}

std::vector<Variant> TagMap::Keys() const
{
    std::vector<Variant> keys;
    for (const Entry& entry : entries)
        keys.push_back(entry.key);
    return keys;
}
