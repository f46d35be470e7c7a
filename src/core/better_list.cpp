#include "core/better_list.h"

#include "platform/reflect/registry.h"

#include <numeric>

void TQFramework::DescribeBetterList(Registry& types)
{
    using List = BetterList<std::string>;
    using Texts = const std::vector<std::string>&;

    static constexpr auto NilIfEmpty = [](Texts array) { return array.empty() ? std::nullopt : std::optional(array); };
    // Scripts count from 0, as the indexer and every index argument and result do: `list[list:IndexOf(item)]` is that
    // item, and `for i = 0, #list - 1` walks the list. Reads see nothing beyond the used slots: an empty text would be
    // true to Lua, so a loop that drains the list or reads on until nil would never end.
    static constexpr auto Used = [](List& list, int slot) -> std::optional<std::string> {
        return slot >= 0 && slot < list.Size() ? std::optional(list[slot]) : std::nullopt;
    };
    types.Class<List>("TQFramework.BetterList")
        .Constructor<>()
        .Property("buffer", [](List& list) { return NilIfEmpty(list.Buffer()); })
        .Property("size", &List::Size, &List::SetSize)
        .Method(TypeInfo::GetItemName, Used)
        .Method(TypeInfo::SetItemName, [](List& list, int slot, const std::string& text) { list[slot] = text; })
        .Method(TypeInfo::ItemKeysName,
                [](List& list) {
                    std::vector<int> slots(list.Size());
                    std::iota(slots.begin(), slots.end(), 0);
                    return slots;
                })
        .Method(TypeInfo::ItemCountName, &List::Size)
        .Method("Reserve", &List::Reserve)
        .Method("Clear", &List::Clear)
        .Method("Release", &List::Release)
        .Method("Add", &List::Add)
        .Method("AddRange", [](List& list, Texts items, int count) { list.AddRange(items, count); })
        .Method("Insert", &List::Insert)
        .Method("InsertRange",
                [](List& list, int index, Texts items, int count) { list.InsertRange(index, items, count); })
        .Method("InsertRange", [](List& list, int index, int first, Texts items,
                                  int count) { list.InsertRange(index, first, items, count); })
        .Method("Contains", &List::Contains)
        .Method("IndexOf", &List::IndexOf)
        .Method("Remove", &List::Remove)
        .Method("RemoveAt", &List::RemoveAt)
        .Method("Pop", [](List& list) { return list.Size() > 0 ? std::optional(list.Pop()) : std::nullopt; })
        .Method("ToArray", [](List& list) { return NilIfEmpty(list.ToArray()); })
        .Method("Sort", &List::Sort);
}
