#include "platform/reflect/json_records.h"

#include "platform/base/errors.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

namespace
{
/// Deeper than any record goes, unless it leads back to itself.
constexpr int MaxDepth = 64;

Json Write(const ValueType& type, void* value, int depth);

Json WriteMembers(const TypeInfo& type, void* self, int depth)
{
    if (depth == MaxDepth)
        throw FormatError(fmt::format("A {} holds itself", type.name));

    Json::Map map;
    type.ForEachMember([&](const MemberInfo& member) {
        ValueFrame frame;
        if (member.saved)
            map[member.name] = Write(*member.type, member.Read(self, frame), depth + 1);
    });
    return map;
}

Json Write(const ValueType& type, void* value, int depth)
{
    const std::size_t count = type.container ? type.container->size(value) : 0;
    const auto item = [&](std::size_t i) { return Write(*type.item, type.container->item(value, i), depth); };

    switch (type.kind)
    {
    case ValueKind::Bool: return *static_cast<bool*>(value);
    case ValueKind::Integer:
    case ValueKind::Enum: return type.Load(value);
    case ValueKind::Float: return *static_cast<float*>(value);
    case ValueKind::Double: return *static_cast<double*>(value);
    case ValueKind::String: return *static_cast<std::string*>(value);
    case ValueKind::Struct: return WriteMembers(TypeOf(*type.described), value, depth);
    case ValueKind::Optional: return count ? item(0) : Json();
    case ValueKind::Object:
    {
        Object* object = static_cast<RefBase*>(value)->Untyped();
        return object ? WriteMembers(TypeOf(*object), object, depth) : Json();
    }
    case ValueKind::List:
    {
        Json::List list;
        for (std::size_t i = 0; i < count; ++i)
            list.push_back(item(i));
        return list;
    }
    case ValueKind::Map:
    {
        Json::Map map;
        for (std::size_t i = 0; i < count; ++i)
            map[type.container->key(value, i)] = item(i);
        return map;
    }
    default: throw TypeError(fmt::format("A {} cannot be written as JSON", NameOf(type)));
    }
}

std::int64_t ReadEnumerator(const Json& json, const TypeInfo& enumeration)
{
    if (!json.IsString())
        return json.AsInteger();
    if (const MemberInfo* enumerator = enumeration.Find(json.AsString(), true))
        return *enumerator->constant.Get<std::int64_t>();
    throw FormatError(fmt::format("{} has no value \"{}\"", enumeration.name, json.AsString()));
}

float ReadFloat(const Json& json)
{
    const auto number = static_cast<float>(json.AsNumber());
    if (!std::isfinite(number))
        throw FormatError(fmt::format("{} is too large", json.AsNumber()));
    return number;
}
} // namespace

Json ToJson(const ValueType& type, const void* value)
{
    return Write(type, const_cast<void*>(value), 0);
}

JsonReader::JsonReader(UnknownKeys unknownKeys, Resolver resolver)
    : unknownKeys(unknownKeys), resolver(std::move(resolver))
{}

/// A failure leaves `place` as it was when it happened.
template <class Action>
void JsonReader::At(std::string_view step, Action action)
{
    const std::size_t length = place.size();
    place.append(place.empty() || step.starts_with('[') ? "" : ".").append(step);
    action();
    place.resize(length);
}

template <class Action>
void JsonReader::NamingThePlace(Action action)
{
    place.clear();
    try
    {
        action();
    }
    catch (const Error& failure)
    {
        throw FormatError(place + (place.empty() ? "" : ": ") + failure.what(), failure.StackTrace());
    }
}

void JsonReader::Read(const Json& json, const ValueType& type, void* value)
{
    NamingThePlace([&] { ReadValue(json, type, value); });
}

void JsonReader::ReadInto(const Json& json, Object& object, std::initializer_list<std::string_view> reserved)
{
    NamingThePlace([&] { ReadMembers(json, TypeOf(object), &object, reserved); });
}

void JsonReader::ReadValue(const Json& json, const ValueType& type, void* value)
{
    if (json.IsNull() && type.IsNullable())
        return type.Reset(value);

    switch (type.kind)
    {
    case ValueKind::Bool: *static_cast<bool*>(value) = json.AsBool(); break;
    case ValueKind::Integer: type.Store(value, json.AsInteger()); break;
    case ValueKind::Enum: type.Store(value, ReadEnumerator(json, TypeOf(*type.described))); break;
    case ValueKind::Float: *static_cast<float*>(value) = ReadFloat(json); break;
    case ValueKind::Double: *static_cast<double*>(value) = json.AsNumber(); break;
    case ValueKind::String: *static_cast<std::string*>(value) = json.AsString(); break;
    case ValueKind::Object: *static_cast<RefBase*>(value) = ReadObject(json, TypeOf(*type.described)); break;
    case ValueKind::Optional:
    case ValueKind::List:
    case ValueKind::Map: ReadContainer(json, type, value); break;
    case ValueKind::Struct:
        if (json.IsList())
            ReadMembersInOrder(json.AsList(), TypeOf(*type.described), value);
        else
            ReadMembers(json, TypeOf(*type.described), value);
        break;
    default: throw FormatError(fmt::format("a {} cannot be read from JSON", NameOf(type)));
    }
}

void JsonReader::ReadContainer(const Json& json, const ValueType& type, void* container)
{
    const ContainerAccess& access = *type.container;
    type.Reset(container);

    if (type.kind == ValueKind::Optional)
    {
        access.resize(container, 1);
        ReadValue(json, *type.item, access.item(container, 0));
    }
    else if (type.kind == ValueKind::List)
    {
        const Json::List& list = json.AsList();
        access.resize(container, list.size());
        for (std::size_t i = 0; i < list.size(); ++i)
            At(fmt::format("[{}]", i), [&] { ReadValue(list[i], *type.item, access.item(container, i)); });
    }
    else
    {
        for (const auto& [key, item] : json.AsMap())
            At(key, [&] { ReadValue(item, *type.item, access.insert(container, key)); });
    }
}

Ref<Object> JsonReader::ReadObject(const Json& json, const TypeInfo& type)
{
    if (json.IsString() && resolver)
        return resolver(json.AsString(), type);
    if (!type.create)
        throw FormatError(fmt::format("a reference to a {} expected", type.name));

    Ref<Object> record = type.create();
    ReadMembers(json, type, record.Get());
    return record;
}

void JsonReader::ReadMembers(const Json& json, const TypeInfo& type, void* self,
                             std::initializer_list<std::string_view> reserved)
{
    // In the order described rather than that of the file, which is also the order in which a copy is filled.
    std::size_t known = 0;
    type.ForEachMember([&](const MemberInfo& member) {
        const Json* value = member.saved ? json.Find(member.name) : nullptr;
        if (value && std::ranges::find(reserved, member.name) == reserved.end())
        {
            ReadMember(*value, member, self);
            ++known;
        }
    });

    if (known == json.AsMap().size() || unknownKeys == UnknownKeys::Ignore)
        return;
    for (const auto& [key, value] : json.AsMap())
        if (const MemberInfo* member = type.Find(key); !member || !member->saved)
            if (std::ranges::find(reserved, key) == reserved.end())
                throw FormatError(fmt::format("{} has no key \"{}\"", type.name, key));
}

void JsonReader::ReadMembersInOrder(const Json::List& list, const TypeInfo& type, void* self)
{
    auto next = list.begin();
    type.ForEachMember([&](const MemberInfo& member) {
        if (member.saved && next != list.end())
            ReadMember(*next++, member, self);
    });
    if (next != list.end())
        throw FormatError(fmt::format("too many values for a {}", type.name));
}

void JsonReader::ReadMember(const Json& json, const MemberInfo& member, void* self)
{
    At(member.name, [&] {
        ValueFrame frame;
        void* value = member.address ? member.address(self) : frame.Add(*member.type);
        ReadValue(json, *member.type, value);
        if (!member.address)
            member.Write(self, value);
    });
}
