/*
 * Keeps a list of tweens for each key, and lets each entry remember its list and position, which
 * stay valid while the map grows, so that refiling never searches a list.
 */
#include "platform/tween/tween_index.h"

#include "platform/tween/tween.h"

void TweenIndex::File(Entry& entry, Tween& tween, const Variant& key)
{
    const std::optional<Key> wanted = KeyOf(key);
    if (entry.list && entry.list->first == wanted)
        return;

    if (Lists::value_type* old = std::exchange(entry.list, nullptr))
    {
        old->second.erase(entry.position);
        // The last tween to leave takes the list along, so that unused keys do not pile up.
        if (old->second.empty())
            lists.erase(lists.find(old->first));
    }
    if (wanted)
    {
        entry.list = &*lists.try_emplace(*wanted).first;
        entry.position = entry.list->second.insert(entry.list->second.end(), &tween);
    }
}

std::vector<Ref<Tween>> TweenIndex::Find(const Variant& key) const
{
    const std::optional<Key> wanted = KeyOf(key);
    const auto found = wanted ? lists.find(*wanted) : lists.end();
    if (found == lists.end())
        return {};
    // Returns references of its own, so the caller may kill the tweens, which changes the list.
    return {found->second.begin(), found->second.end()};
}

std::optional<TweenIndex::Key> TweenIndex::KeyOf(const Variant& value)
{
    if (const auto* object = value.Get<Ref<Object>>())
        return object->Get();
    if (const auto* number = value.Get<std::int64_t>())
        return *number;
    if (const auto* text = value.Get<std::string>())
        return *text;
    return std::nullopt;
}
