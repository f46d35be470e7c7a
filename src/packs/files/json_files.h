#pragma once

#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/reflect/json_records.h"

// The side files of the packs: described records as JSON. A failure is logged and answered with false.

/// `data` is replaced only on success. Empty text and a missing file give false without a log line.
namespace SimpleJsonReader
{
/// `source` names the text in the error line.
template <class T>
bool ReadFromString(Ref<T>& data, std::string_view str, std::string_view source = {})
{
    return !WithoutByteOrderMark(str).empty() && Reported(source, [&] {
        const Ref<T> record = New<T>();
        JsonReader(JsonReader::UnknownKeys::Ignore).ParseInto(str, *record);
        data = record;
    });
}

template <class T>
bool ReadFromFile(Ref<T>& data, const std::string& file_name)
{
    std::string text;
    return FileExists(file_name) && Reported({}, [&] { text = ReadFile(file_name); }) &&
           ReadFromString(data, text, file_name);
}
} // namespace SimpleJsonReader

namespace SimpleJsonWriter
{
/// What `WriteToFile` writes. Throws where that logs.
template <class T>
std::string FileContents(const Ref<T>& json)
{
    return std::string(ByteOrderMark) + ToJson(json).ToString();
}

template <class T>
bool WriteToString(const Ref<T>& json, std::string& str)
{
    return Reported({}, [&] { str = ToJson(json).ToString(); });
}

template <class T>
bool WriteToFile(const Ref<T>& json, const std::string& file_name)
{
    return Reported({}, [&] { WriteFile(file_name, FileContents(json)); });
}
} // namespace SimpleJsonWriter
