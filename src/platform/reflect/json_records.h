#pragma once

#include "platform/base/json.h"
#include "platform/reflect/type_info.h"

#include <functional>

/// Fills described values from JSON. The keys of a struct or record are its saved members, and a missing key keeps
/// its default. A struct may also be a list of its fields in order, and an enumerator its name.
/// Every failure is a `FormatError` that names the place: "gameconfig.farm.version: integer expected, got string".
class JsonReader
{
public:
    enum class UnknownKeys
    {
        Ignore,
        Refuse,
    };

    /// Finds the object of the wanted type that a text refers to, or throws.
    using Resolver = std::function<Ref<Object>(const std::string& reference, const TypeInfo& wanted)>;

    explicit JsonReader(UnknownKeys unknownKeys, Resolver resolver = {});

    void Read(const Json& json, const ValueType& type, void* value);

    /// Sets members of an existing object. The keys in `reserved` are the caller's and are passed over.
    void ReadInto(const Json& json, Object& object, std::initializer_list<std::string_view> reserved = {});

    /// The same, straight from the text, with no `Json` in between. A failure may leave the value partly filled.
    void Parse(std::string_view text, const ValueType& type, void* value);
    void ParseInto(std::string_view text, Object& object, std::initializer_list<std::string_view> reserved = {});

private:
    class Filler;

    UnknownKeys unknownKeys;
    Resolver resolver;
};

/// Every saved member, in the order described.
Json ToJson(const ValueType& type, const void* value);

/// `T` is a struct, a `Ref` of a record, or a list or map of these.
template <class T>
Json ToJson(const T& value)
{
    return ToJson(ValueTypeOf<T>, &value);
}

template <class T>
T FromJson(const Json& json, JsonReader::UnknownKeys unknownKeys = JsonReader::UnknownKeys::Ignore)
{
    T value{};
    JsonReader(unknownKeys).Read(json, ValueTypeOf<T>, &value);
    return value;
}

/// The same from a JSON text, which may begin with a byte-order mark.
template <class T>
T FromJsonText(std::string_view text, JsonReader::UnknownKeys unknownKeys = JsonReader::UnknownKeys::Ignore)
{
    T value{};
    JsonReader(unknownKeys).Parse(text, ValueTypeOf<T>, &value);
    return value;
}
