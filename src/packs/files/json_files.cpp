#include "packs/files/json_files.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/engine_object.h"

namespace
{
void RequireRecord(const TypeInfo& type)
{
    if (!type.create || type.Is(TypeOf<EngineObject>()))
        throw ArgumentError(fmt::format("A record type expected, got {}", type.name));
}

/// The record's type: what a script wants read when it hands over a record.
const TypeInfo& RequireRecord(const Ref<Object>& json)
{
    if (!json)
        throw ArgumentError("A record expected, got nothing");
    RequireRecord(TypeOf(*json));
    return TypeOf(*json);
}
} // namespace

namespace SimpleJsonReader
{
bool ReadFromString(const TypeInfo& type, Ref<Object>& data, std::string_view str, std::string_view source)
{
    RequireRecord(type);
    return !WithoutByteOrderMark(str).empty() && Reported(source, [&] {
        const Ref<Object> record = type.create();
        JsonReader(JsonReader::UnknownKeys::Ignore).ReadInto(Json::Parse(str), *record);
        data = record;
    });
}

bool ReadFromFile(const TypeInfo& type, Ref<Object>& data, const std::string& file_name)
{
    RequireRecord(type);
    std::string text;
    return FileExists(file_name) && Reported({}, [&] { text = ReadFile(file_name); }) &&
           ReadFromString(type, data, text, file_name);
}

void Describe(Registry& types)
{
    using Text = std::string_view;
    using Name = const std::string&;
    types.Statics("SimpleJsonReader")
        .Static("ReadFromString",
                [](Ref<Object>& data, Text str) { return ReadFromString(RequireRecord(data), data, str); })
        .InOut()
        .Static("ReadFromString",
                [](const TypeInfo& type, Text str, Ref<Object>& data) { return ReadFromString(type, data, str); })
        .Static("ReadFromFile",
                [](Ref<Object>& data, Name file_name) { return ReadFromFile(RequireRecord(data), data, file_name); })
        .InOut()
        .Static("ReadFromFile", [](const TypeInfo& type, Name file_name, Ref<Object>& data) {
            return ReadFromFile(type, data, file_name);
        });
}
} // namespace SimpleJsonReader

namespace SimpleJsonWriter
{
std::string FileContents(const Ref<Object>& json)
{
    return std::string(ByteOrderMark) + ToJson(json).ToString();
}

bool WriteToString(const Ref<Object>& json, std::string& str)
{
    return Reported({}, [&] {
        RequireRecord(json);
        str = ToJson(json).ToString();
    });
}

bool WriteToFile(const Ref<Object>& json, const std::string& file_name)
{
    return Reported({}, [&] {
        RequireRecord(json);
        WriteFile(file_name, FileContents(json));
    });
}

void Describe(Registry& types)
{
    types.Statics("SimpleJsonWriter").Static("WriteToString", &WriteToString).Static("WriteToFile", &WriteToFile);
}
} // namespace SimpleJsonWriter
