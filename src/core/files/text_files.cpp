#include "core/files/text_files.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/property_list.h"
#include "platform/base/text.h"
#include "platform/lua/lua_value.h"
#include "platform/net/web_request.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

namespace QZUtils
{
namespace
{
constexpr float UrlTimeout = 10;

std::string ReadFileOrUrl(const std::string& fullPath)
{
    if (!Contains(fullPath, "://"))
        return ReadFile(fullPath);

    const WebRequest request(fullPath);
    return request.BlockUntilDone(UrlTimeout) ? request.Body() : "";
}

std::string ShippedPath(const std::string& path)
{
    return path.starts_with('/') ? path : Engine::Current().ShippedFolder() + "/" + path;
}

template <class Collection>
Variant ReadRoot(const std::string& path, std::string_view kind)
{
    Variant root = ParsePropertyList(ReadFileOrUrl(ShippedPath(path)));
    if (!root.As<Collection>())
        throw TypeError(fmt::format("The root of {} is not {}", path, kind));
    return root;
}

Variant EntryOf(const Variant& dictionary, const std::string& key)
{
    if (const Ref<VariantMap> map = dictionary.As<VariantMap>())
        return map->entries.ValueOf(key);
    if (const Ref<LuaTable> table = dictionary.As<LuaTable>(); table && !table->IsList())
        return table->Get<Variant>(key);
    throw TypeError("A dictionary expected before the key \"" + key + "\"");
}

template <class T>
T ValueAs(const Variant& value, std::string_view kind, const std::vector<std::string>& keys)
{
    if (const T* typed = value.Get<T>())
        return *typed;
    throw TypeError(fmt::format("{} expected under \"{}\"", kind, Join(keys, "/")));
}
} // namespace

std::string ReadFileAllText(const std::string& fullPath, Encoding encoding)
{
    return DecodeText(ReadFileOrUrl(fullPath), encoding);
}

std::string ReadStreamingAssetsFileAllText(const std::string& path)
{
    return ReadFileAllText(ShippedPath(path));
}

Variant ReadStreamingAssetsPlist(const std::string& path)
{
    return ReadRoot<VariantMap>(path, "a dictionary");
}

Variant ReadStreamingAssetsPlistArray(const std::string& path)
{
    return ReadRoot<VariantList>(path, "an array");
}

Variant ReadDictObjectByKeys(const Variant& o, const std::vector<std::string>& keys)
{
    Variant current = o;
    for (const std::string& key : keys)
    {
        current = EntryOf(current, key);
        if (current.IsNull())
            break;
    }
    return current;
}

std::optional<std::string> ReadDictStringByKeys(const Variant& o, const std::vector<std::string>& keys)
{
    const Variant value = ReadDictObjectByKeys(o, keys);
    return value.IsNull() ? std::nullopt : std::optional(ValueAs<std::string>(value, "A text", keys));
}

float ReadDictFloatByKeys(const Variant& o, const std::vector<std::string>& keys)
{
    return static_cast<float>(ValueAs<double>(ReadDictObjectByKeys(o, keys), "A real number", keys));
}

int ReadDictIntByKeys(const Variant& o, const std::vector<std::string>& keys)
{
    return ToInt(static_cast<double>(ValueAs<std::int64_t>(ReadDictObjectByKeys(o, keys), "An integer", keys)));
}
} // namespace QZUtils

void DescribeTextFiles(Registry& types)
{
    using namespace QZUtils;
    using enum Encoding;

    types.Enum<Encoding>("Encoding", {{"UTF8", UTF8},
                                      {"ASCII", ASCII},
                                      {"Latin1", Latin1},
                                      {"UTF16LittleEndian", UTF16LittleEndian},
                                      {"UTF16BigEndian", UTF16BigEndian}});
    types.Statics("QZUtils")
        .Static("ReadFileAllText", &ReadFileAllText)
        .Defaults(UTF8)
        .Static("ReadStreamingAssetsFileAllText", &ReadStreamingAssetsFileAllText)
        .Static("ReadStreamingAssetsPlist", &ReadStreamingAssetsPlist)
        .Static("ReadStreamingAssetsPlistArray", &ReadStreamingAssetsPlistArray)
        .Static("ReadDictObjectByKeys", &ReadDictObjectByKeys)
        .Static("ReadDictStringByKeys", &ReadDictStringByKeys)
        .Static("ReadDictFloatByKeys", &ReadDictFloatByKeys)
        .Static("ReadDictIntByKeys", &ReadDictIntByKeys);
}
