#include "platform/base/key_value_store.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/maths.h"
#include "platform/base/text.h"

// The file is a JSON object. What JSON cannot hold exactly is spelled out: a float as {"float": "0.5"}, and text that
// is not UTF-8 as the list of its bytes.
namespace
{
Json Encode(int number)
{
    return number;
}

Json Encode(float number)
{
    Json::Map map;
    map["float"] = fmt::format("{}", number);
    return map;
}

Json Encode(const std::string& text)
{
    return ValidUtf8(text) == text ? Json(text) : Json(Json::List(text.begin(), text.end()));
}

std::variant<int, float, std::string> Decode(const Json& json)
{
    if (json.IsInteger())
        return ToInt(json.AsNumber());
    if (json.IsMap())
        return ParseFloat(json.At("float").AsString());
    if (!json.IsList())
        return json.AsString();

    std::string bytes;
    for (const Json& byte : json.AsList())
        bytes += static_cast<char>(byte.AsInteger());
    return bytes;
}
} // namespace

KeyValueStore::KeyValueStore(std::string file) : path(std::move(file))
{
    if (FileExists(path))
        Load();
}

void KeyValueStore::Load()
{
    const std::string text = ReadFile(path);
    try
    {
        const Json json = Json::Parse(text);
        for (const auto& [key, value] : json.AsMap())
            values[key] = Decode(value);
    }
    catch (const Error& failure)
    {
        values.Clear();
        std::string aside = path + ".broken";
        for (int copy = 2; FileExists(aside); ++copy)
            aside = fmt::format("{}.broken{}", path, copy);
        MoveFile(path, aside);
        Log::Error(fmt::format("{}: {}. It has been set aside as {}.", path, failure.what(), FileNameOf(aside)));
    }
}

void KeyValueStore::Save()
{
    if (!changed)
        return;

    Json::Map map;
    for (const auto& [key, value] : values)
        map[key] = std::visit([](const auto& held) { return Encode(held); }, value);
    WriteFile(path, Json(std::move(map)).ToString());
    changed = false;
}

template <class T>
T KeyValueStore::Get(std::string_view key, T fallback) const
{
    const T* value = std::get_if<T>(values.Find(key));
    return value ? *value : fallback;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const
{
    return Get(key, fallback);
}

float KeyValueStore::GetFloat(std::string_view key, float fallback) const
{
    return Get(key, fallback);
}

std::string KeyValueStore::GetString(std::string_view key, std::string fallback) const
{
    return Get(key, std::move(fallback));
}

void KeyValueStore::Set(std::string_view key, Value value)
{
    changed |= !HasKey(key) || values[key] != value;
    values[key] = std::move(value);
}

void KeyValueStore::SetInt(std::string_view key, int value)
{
    Set(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value)
{
    Set(key, value);
}

void KeyValueStore::SetString(std::string_view key, std::string value)
{
    Set(key, std::move(value));
}

void KeyValueStore::DeleteKey(std::string_view key)
{
    changed |= values.Erase(key);
}

void KeyValueStore::DeleteAll()
{
    changed |= !values.empty();
    values.Clear();
}
