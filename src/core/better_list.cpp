#include "core/better_list.h"

#include "platform/reflect/registry.h"

#include <numeric>

void TQFramework::DescribeBetterList(Registry& types)
{
    using List = BetterList<std::string>;
    using Texts = const std::vector<std::string>&;

    static constexpr auto NilIfEmpty = [](Texts array) { return array.empty() ? std::nullopt : std::optional(array); };
    // Scripts see the used slots as a list from 1, like every list, and nothing beyond them: an empty text would be
    // true to Lua, so a loop that drains the list or reads on until nil would never end.
    static constexpr auto Used = [](List& list, int item) -> std::optional<std::string> {
        return item >= 1 && item <= list.Size() ? std::optional(list[item - 1]) : std::nullopt;
    };
    types.Class<List>("TQFramework.BetterList")
        .Constructor<>()
        .Property("buffer", [](List& list) { return NilIfEmpty(list.Buffer()); })
        .Property("size", &List::Size, &List::SetSize)
        .Method(TypeInfo::GetItemName, Used)
        .Method(TypeInfo::SetItemName,
                [](List& list, int item, const std::string& text) { list[item > 0 ? item - 1 : -1] = text; })
        .Method(TypeInfo::ItemKeysName,
                [](List& list) {
                    std::vector<int> items(list.Size());
                    std::iota(items.begin(), items.end(), 1);
                    return items;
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
