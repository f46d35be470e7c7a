#pragma once

#include "platform/base/variant.h"

#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

class Tween;

/// Finds the playing tweens of a target or an id without looking at the others.
class TweenIndex
{
    using Key = std::variant<const Object*, std::int64_t, std::string>;
    using Lists = std::unordered_map<Key, std::list<Tween*>>;

public:
    /// Where a tween is filed under one key.
    class Entry
    {
        friend class TweenIndex;

        Lists::value_type* list = nullptr;
        std::list<Tween*>::iterator position;
    };

    static bool IsKey(const Variant& value) { return KeyOf(value).has_value(); }

    /// Moves the entry to `key`; out of the index when that is no key.
    void File(Entry& entry, Tween& tween, const Variant& key);

    /// In the order they were filed.
    std::vector<Ref<Tween>> Find(const Variant& key) const;

private:
    static std::optional<Key> KeyOf(const Variant& value);

    Lists lists;
};
