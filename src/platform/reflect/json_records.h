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

private:
    void ReadValue(const Json& json, const ValueType& type, void* value);
    void ReadContainer(const Json& json, const ValueType& type, void* container);
    Ref<Object> ReadObject(const Json& json, const TypeInfo& type);
    void ReadMembers(const Json& json, const TypeInfo& type, void* self,
                     std::initializer_list<std::string_view> reserved = {});
    void ReadMembersInOrder(const Json::List& list, const TypeInfo& type, void* self);
    void ReadMember(const Json& json, const MemberInfo& member, void* self);

    template <class Action>
    void At(std::string_view step, Action action);
    template <class Action>
    void NamingThePlace(Action action);

    UnknownKeys unknownKeys;
    Resolver resolver;
    std::string place;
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
