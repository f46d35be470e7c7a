#include "core/better_list.h"

#include "platform/reflect/registry.h"

#include <numeric>

void TQFramework::DescribeBetterList(Registry& types)
{
    using List = BetterList<std::string>;
    using Texts = const std::vector<std::string>&;

    static constexpr auto NilIfEmpty = [](Texts array) { return array.empty() ? std::nullopt : std::optional(array); };
    types.Class<List>("TQFramework.BetterList")
        .Constructor<>()
        .Property("buffer", [](List& list) { return NilIfEmpty(list.Buffer()); })
        .Property("size", &List::Size, &List::SetSize)
        .Method(TypeInfo::GetItemName, [](List& list, int i) { return list[i]; })
        .Method(TypeInfo::SetItemName, [](List& list, int i, const std::string& item) { list[i] = item; })
        .Method(TypeInfo::ItemKeysName,
                [](List& list) {
                    std::vector<int> indexes(list.Size());
                    std::iota(indexes.begin(), indexes.end(), 0);
                    return indexes;
                })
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
        .Method("Pop", &List::Pop)
        .Method("ToArray", [](List& list) { return NilIfEmpty(list.ToArray()); })
        .Method("Sort", &List::Sort);
}
