#include "platform/base/property_list.h"

#include "platform/base/encoding.h"
#include "platform/base/errors.h"

#include <plist/plist.h>

#include <cstdlib>
#include <memory>

namespace
{
constexpr int DeepestNesting = 64;
constexpr std::int64_t SecondsFrom1970To2001 = 978'307'200;

using Allocated = std::unique_ptr<void, decltype(&std::free)>;

void RequireShallow(int depth)
{
    if (depth > DeepestNesting)
        throw FormatError("The property list is nested too deeply");
}

/// The library frees a tree by recursion, so it must not even build one that is too deep.
void RequireShallowXml(std::string_view xml)
{
    int depth = 0;
    for (std::size_t open = xml.find('<'); open != xml.npos; open = xml.find('<', open + 1))
    {
        const std::string_view tag = xml.substr(open + 1, xml.find_first_of("<>", open + 1) - open - 1);
        if ((tag.starts_with("array") || tag.starts_with("dict")) && !tag.ends_with('/'))
            RequireShallow(++depth);
        else if (tag.starts_with("/array") || tag.starts_with("/dict"))
            --depth;
    }
}

template <class T>
T Scalar(plist_t node, void (*get)(plist_t, T*))
{
    T value{};
    get(node, &value);
    return value;
}

std::string Bytes(plist_t node, const char* (*get)(plist_t, std::uint64_t*))
{
    std::uint64_t length = 0;
    const char* bytes = get(node, &length);
    return bytes ? std::string(bytes, length) : "";
}

Variant ValueOf(plist_t node, int depth);

Variant ListOf(plist_t array, int depth)
{
    const Allocated position(Scalar(array, plist_array_new_iter), std::free);
    const Ref<VariantList> list = New<VariantList>();
    for (plist_t item = nullptr; plist_array_next_item(array, position.get(), &item), item;)
        list->items.push_back(ValueOf(item, depth + 1));
    return list;
}

Variant MapOf(plist_t dictionary, int depth)
{
    const Allocated position(Scalar(dictionary, plist_dict_new_iter), std::free);
    const Ref<VariantMap> map = New<VariantMap>();
    char* key = nullptr;
    for (plist_t item = nullptr; plist_dict_next_item(dictionary, position.get(), &key, &item), item;)
    {
        const Allocated ownedKey(key, std::free);
        map->entries[key ? key : ""] = ValueOf(item, depth + 1);
    }
    return map;
}

Variant ValueOf(plist_t node, int depth)
{
    RequireShallow(depth);
    switch (plist_get_node_type(node))
    {
    case PLIST_BOOLEAN: return Scalar(node, plist_get_bool_val) != 0;
    case PLIST_UINT: return static_cast<std::int64_t>(Scalar(node, plist_get_uint_val));
    case PLIST_UID: return static_cast<std::int64_t>(Scalar(node, plist_get_uid_val));
    case PLIST_REAL: return Scalar(node, plist_get_real_val);
    case PLIST_STRING: return Bytes(node, plist_get_string_ptr);
    case PLIST_DATA: return Bytes(node, plist_get_data_ptr);
    case PLIST_ARRAY: return ListOf(node, depth);
    case PLIST_DICT: return MapOf(node, depth);
    case PLIST_DATE:
    {
        std::int32_t seconds = 0, microseconds = 0;
        plist_get_date_val(node, &seconds, &microseconds);
        return seconds + SecondsFrom1970To2001;
    }
    default: throw FormatError("The property list holds a value of an unknown kind");
    }
}
} // namespace

Variant ParsePropertyList(std::string_view bytes)
{
    plist_t root = nullptr;
    if (bytes.starts_with("bplist"))
        plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    else
    {
        const std::string xml = DecodeText(bytes, Encoding::UTF8);
        RequireShallowXml(xml);
        plist_from_xml(xml.data(), static_cast<std::uint32_t>(xml.size()), &root);
    }
    if (!root)
        throw FormatError("A property list expected");

    const std::unique_ptr<void, decltype(&plist_free)> owned(root, plist_free);
    return ValueOf(root, 0);
}
