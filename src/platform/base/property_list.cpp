#include "platform/base/property_list.h"

#include "platform/base/encoding.h"
#include "platform/base/errors.h"

#include <plist/plist.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace
{
using namespace std::string_view_literals;

constexpr int DeepestNesting = 64;
constexpr std::int64_t SecondsFrom1970To2001 = 978'307'200;

using Allocated = std::unique_ptr<void, decltype(&std::free)>;

void RequireShallow(int depth)
{
    if (depth > DeepestNesting)
        throw FormatError("The property list is nested too deeply");
}

/// Takes the next tag off `xml` and answers what lies between its brackets: nothing for a comment or a CDATA section.
std::string_view TakeTag(std::string_view& xml)
{
    const auto takeUntil = [&](std::string_view end) {
        const std::string_view taken = xml.substr(0, xml.find(end));
        xml.remove_prefix(std::min(taken.size() + end.size(), xml.size()));
        return taken;
    };

    takeUntil("<");
    for (const auto& [start, end] : {std::pair("!--"sv, "-->"), {"![CDATA[", "]]>"}})
    {
        if (xml.starts_with(start))
        {
            xml.remove_prefix(start.size());
            takeUntil(end);
            return {};
        }
    }

    // The library would read on beyond the ">" of such a tag, and what it skips there would upset our count.
    const std::string_view tag = takeUntil(">");
    if (tag.find_first_of("<[") != tag.npos || std::ranges::count(tag, '"') % 2 != 0 ||
        (tag.starts_with('?') && !tag.ends_with('?')))
        throw FormatError("The property list holds a tag that cannot be read");
    return tag;
}

/// The library frees a tree by recursion, so it must not even build one that is too deep.
void RequireShallowXml(std::string_view xml)
{
    for (int depth = 0; !xml.empty();)
    {
        const std::string_view tag = TakeTag(xml);
        if ((tag.starts_with("array") || tag.starts_with("dict")) && !tag.ends_with('/'))
            RequireShallow(++depth);
        else if (tag.starts_with("/array") || tag.starts_with("/dict"))
            --depth;
    }
}

/// Walks a binary list ahead of the library, which reads it by recursion and copies a value for every reference to it:
/// a few hundred bytes can unfold into more than any memory holds.
class BinarySurvey
{
public:
    explicit BinarySurvey(std::string_view file) : file(file) {}

    /// Throws `FormatError` for a list that is too deep or too large, or that points outside itself.
    void RequireModest() { Visit(root, 0); }

private:
    static constexpr std::uint64_t TrailerSize = 32, MemoryPerValue = 128;

    /// The high half of a value's first byte. The kinds between `Array` and `Dictionary` are sets.
    enum Kind
    {
        Data = 0x4,
        Text = 0x5,
        WideText = 0x6,
        Array = 0xA,
        Dictionary = 0xD,
    };

    /// Big-endian.
    std::uint64_t NumberAt(std::uint64_t position, std::uint64_t width) const
    {
        if (width < 1 || width > 8 || position > file.size() || width > file.size() - position)
            throw FormatError("The property list is damaged");

        std::uint64_t number = 0;
        for (const unsigned char byte : file.substr(position, width))
            number = number << 8 | byte;
        return number;
    }

    void Spend(std::uint64_t bytes)
    {
        if (bytes > memoryLeft)
            throw FormatError("The property list is too large");
        memoryLeft -= bytes;
    }

    void Visit(std::uint64_t index, int depth, bool isKey = false)
    {
        RequireShallow(depth);
        Spend(MemoryPerValue);

        std::uint64_t position = NumberAt(offsetTable + index * offsetWidth, offsetWidth);
        const std::uint64_t marker = NumberAt(position++, 1), kind = marker >> 4;
        const bool isCollection = kind >= Array && kind <= Dictionary;
        if (!isCollection && (kind < Data || kind > WideText))
            return;

        std::uint64_t length = marker & 0xF;
        if (length == 0xF) // The real one follows, as an integer value.
        {
            const std::uint64_t width = 1u << (NumberAt(position++, 1) & 0xF);
            length = NumberAt(position, width);
            position += width;
        }
        Spend(length);
        if (isKey)
            RequireNoNul(kind, position, length);

        // A dictionary lists its keys first, then its values.
        const std::uint64_t references = !isCollection ? 0 : kind == Dictionary ? 2 * length : length;
        for (std::uint64_t i = 0; i < references; ++i)
            Visit(NumberAt(position + i * referenceWidth, referenceWidth), depth + 1, kind == Dictionary && i < length);
    }

    /// The library takes a key for a C string, and aborts on one that holds a NUL.
    void RequireNoNul(std::uint64_t kind, std::uint64_t position, std::uint64_t length) const
    {
        const std::uint64_t width = kind == WideText ? 2 : 1;
        for (std::uint64_t i = 0; (kind == Text || kind == WideText) && i < length; ++i)
        {
            if (NumberAt(position + i * width, width) == 0)
                throw FormatError("The property list holds a key with a NUL character");
        }
    }

    const std::string_view file;
    const std::uint64_t trailer = file.size() - std::min<std::uint64_t>(file.size(), TrailerSize);
    const std::uint64_t offsetWidth = NumberAt(trailer + 6, 1), referenceWidth = NumberAt(trailer + 7, 1);
    const std::uint64_t root = NumberAt(trailer + 16, 8), offsetTable = NumberAt(trailer + 24, 8);
    std::uint64_t memoryLeft = 256 << 20;
};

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
    {
        BinarySurvey(bytes).RequireModest();
        plist_from_bin(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    }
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
