#pragma once

#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/reflect/json_records.h"

class Registry;

// The side files of the packs, and the records that scripts keep: described records as JSON. A failure is logged and
// answered with false. A record is a described class that is made without arguments and is no scene object, component
// or asset; the readers throw `ArgumentError` when asked for any other type, and the writers count it as a failure.

/// `data` is replaced only on success. Empty text and a missing file give false without a log line.
namespace SimpleJsonReader
{
void Describe(Registry& types);

/// `source` names the text in the error line.
bool ReadFromString(const TypeInfo& type, Ref<Object>& data, std::string_view str, std::string_view source = {});
bool ReadFromFile(const TypeInfo& type, Ref<Object>& data, const std::string& file_name);

template <class T>
bool ReadFromString(Ref<T>& data, std::string_view str, std::string_view source = {})
{
    Ref<Object> record;
    if (!ReadFromString(TypeOf<T>(), record, str, source))
        return false;
    data = record.As<T>();
    return true;
}

template <class T>
bool ReadFromFile(Ref<T>& data, const std::string& file_name)
{
    Ref<Object> record;
    if (!ReadFromFile(TypeOf<T>(), record, file_name))
        return false;
    data = record.As<T>();
    return true;
}
} // namespace SimpleJsonReader

namespace SimpleJsonWriter
{
void Describe(Registry& types);

/// What `WriteToFile` writes. Throws where that logs.
std::string FileContents(const Ref<Object>& json);

bool WriteToString(const Ref<Object>& json, std::string& str);
bool WriteToFile(const Ref<Object>& json, const std::string& file_name);
} // namespace SimpleJsonWriter
