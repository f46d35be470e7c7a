#include "platform/base/key_value_store.h"

#include "platform/base/digest.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/json.h"
#include "platform/base/log.h"
#include "platform/base/maths.h"
#include "platform/base/text.h"

#include <algorithm>

// The file is a JSON object. What JSON cannot hold exactly is spelled out: a float as {"float": "0.5"}, and text that
// is not UTF-8 as the list of its bytes. A long text is {"file": NAME}, where NAME lies beside the store's file.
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

/// Whether `file` is the name that a save gives a long text: the prefix and 32 hexadecimal digits.
bool IsTextFileName(std::string_view file, std::string_view prefix)
{
    constexpr std::size_t DigestLength = 32;
    return file.size() == prefix.size() + DigestLength && file.starts_with(prefix) &&
           std::ranges::all_of(file.substr(prefix.size()),
                               [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
} // namespace

KeyValueStore::KeyValueStore(std::string file) : path(std::move(file))
{
    if (FileExists(path))
        Load();
}

void KeyValueStore::Load()
{
    const auto decode = [&](const Json& json) -> Value {
        if (json.IsInteger())
            return ToInt(json.AsNumber());
        if (const Json* file = json.IsMap() ? json.Find("file") : nullptr)
        {
            const std::string& name = file->AsString();
            if (!IsSafeName(name) || name.find('/') != std::string::npos)
                throw FormatError(fmt::format("\"{}\" is no file beside the store's", name));
            return SavedText{name};
        }
        if (json.IsMap())
            return ParseFloat(json.At("float").AsString());
        if (!json.IsList())
            return json.AsString();

        std::string bytes;
        for (const Json& byte : json.AsList())
            bytes += static_cast<char>(byte.AsInteger());
        return bytes;
    };

    const std::string text = ReadFile(path);
    try
    {
        const Json json = Json::Parse(text);
        for (const auto& [key, value] : json.AsMap())
        {
            values[key] = decode(value);
            // Saved before long texts had files of their own: the next save moves it into one.
            if (const auto* held = std::get_if<std::string>(&values[key]); held && held->size() >= LongText)
                changed = true;
        }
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

std::string KeyValueStore::PathOf(const SavedText& text) const
{
    return FolderOf(path) + "/" + text.file;
}

void KeyValueStore::Save()
{
    if (!changed)
        return;

    // A long text's file is named by its content and written before the store, and the files that the store no longer
    // names go after it: whenever the process ends, the store on disk names files that are there and hold what it
    // held when it was written.
    Json::Map map;
    std::vector<std::string> saved;
    for (auto& [key, value] : values)
    {
        if (const auto* text = std::get_if<std::string>(&value); text && text->size() >= LongText)
        {
            SavedText file{fmt::format("{}.{}", FileNameOf(path), Md5Of(*text))};
            WriteFile(PathOf(file), *text);
            value = std::move(file);
        }
        map[key] = std::visit(
            [&]<class Held>(const Held& held) {
                if constexpr (!std::is_same_v<Held, SavedText>)
                    return Encode(held);
                else
                {
                    saved.push_back(held.file);
                    Json::Map reference;
                    reference["file"] = held.file;
                    return Json(std::move(reference));
                }
            },
            value);
    }
    WriteFile(path, Json(std::move(map)).ToString());
    changed = false;

    // Also those of a save that was cut short before its store was written.
    const std::string prefix = FileNameOf(path) + ".";
    for (const std::string& file : ListFiles(FolderOf(path)))
        if (IsTextFileName(file, prefix) && std::ranges::find(saved, file) == saved.end())
            Guarded([&] { RemoveFile(PathOf({file})); });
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
    const SavedText* saved = std::get_if<SavedText>(values.Find(key));
    if (!saved)
        return Get(key, std::move(fallback));

    try
    {
        return ReadFile(PathOf(*saved));
    }
    catch (const IoError& failure)
    {
        Log::Error(fmt::format("{}: the text of \"{}\" is lost: {}", path, key, failure.what()));
        return fallback;
    }
}

bool KeyValueStore::Holds(std::string_view key, const Value& value) const
{
    const Value* held = values.Find(key);
    if (!held)
        return false;

    const auto* saved = std::get_if<SavedText>(held);
    const auto* text = std::get_if<std::string>(&value);
    if (!saved || !text)
        return *held == value;
    return FileHolds(PathOf(*saved), *text);
}

void KeyValueStore::Set(std::string_view key, Value value)
{
    if (Holds(key, value))
        return;
    values[key] = std::move(value);
    changed = true;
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
