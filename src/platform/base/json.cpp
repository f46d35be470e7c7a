#include "platform/base/json.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace
{
void AppendQuoted(std::string& text, std::string_view value)
{
    text += '"';
    for (const char c : ValidUtf8(value))
    {
        if (c == '"' || c == '\\')
            text += {'\\', c};
        else if (c == '\n')
            text += "\\n";
        else if (static_cast<unsigned char>(c) < ' ')
            text += fmt::format("\\u{:04x}", static_cast<int>(c));
        else
            text += c;
    }
    text += '"';
}
} // namespace

/// Builds the value from the parser's events.
class Json::Builder
{
public:
    Json root;

    bool null() { return Add({}); }
    bool boolean(bool flag) { return Add(flag); }
    bool number_integer(std::int64_t number) { return Add(number); }
    bool number_float(double number, const std::string&) { return Add(number); }
    bool string(std::string& text) { return Add(std::move(text)); }
    bool binary(nlohmann::json::binary_t&) { return false; }
    bool start_object(std::size_t) { return Open(Map()); }
    bool start_array(std::size_t) { return Open(List()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool number_unsigned(std::uint64_t number)
    {
        return Add(number <= INT64_MAX ? Json(static_cast<std::int64_t>(number)) : Json(static_cast<double>(number)));
    }

    bool key(std::string& text)
    {
        nextKey = std::move(text);
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const std::exception& failure)
    {
        const std::string_view message = failure.what();
        throw FormatError(std::string(message.substr(message.find("] ") + 2))); // Without the library's own code.
    }

private:
    static constexpr std::size_t MaxDepth = 128;

    Json& NextPlace()
    {
        if (open.empty())
            return root;
        List* list = std::get_if<List>(&open.back()->value);
        return list ? list->emplace_back() : std::get<Map>(open.back()->value)[nextKey];
    }

    bool Add(Json value)
    {
        NextPlace() = std::move(value);
        return true;
    }

    bool Open(Json container)
    {
        if (open.size() == MaxDepth)
            throw FormatError(fmt::format("nested more than {} levels deep", MaxDepth));
        open.push_back(&(NextPlace() = std::move(container)));
        return true;
    }

    bool Close()
    {
        open.pop_back();
        return true;
    }

    std::vector<Json*> open;
    std::string nextKey;
};

Json::Json(float number)
{
    // By way of its shortest text, so that 0.1f is written as 0.1.
    const std::string text = fmt::format("{}", number);
    std::from_chars(text.data(), text.data() + text.size(), value.emplace<double>());
}

Json Json::Parse(std::string_view text)
{
    Builder builder;
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return std::move(builder.root);
}

std::string Json::ToString() const
{
    std::string text;
    AppendTo(text);
    return text;
}

void Json::AppendTo(std::string& text) const
{
    const char* separator = "";
    if (IsNull())
        text += "null";
    else if (IsBool())
        text += AsBool() ? "true" : "false";
    else if (IsInteger())
        text += std::to_string(AsInteger());
    else if (IsString())
        AppendQuoted(text, AsString());
    else if (IsNumber())
    {
        if (!std::isfinite(AsNumber()))
            throw FormatError(fmt::format("{} cannot be written as JSON", AsNumber()));
        text += fmt::format("{}", AsNumber());
    }
    else if (IsList())
    {
        text += '[';
        for (const Json& item : AsList())
            item.AppendTo(text += std::exchange(separator, ","));
        text += ']';
    }
    else
    {
        text += '{';
        for (const auto& [key, item] : AsMap())
        {
            AppendQuoted(text += std::exchange(separator, ","), key);
            item.AppendTo(text += ':');
        }
        text += '}';
    }
}

template <class T>
const T& Json::As(std::string_view expected) const
{
    constexpr std::string_view Kinds[] = {"null", "boolean", "integer", "number", "string", "list", "object"};
    if (const T* held = std::get_if<T>(&value))
        return *held;
    throw FormatError(fmt::format("{} expected, got {}", expected, Kinds[value.index()]));
}

bool Json::AsBool() const
{
    return As<bool>("boolean");
}

std::int64_t Json::AsInteger() const
{
    return As<std::int64_t>("integer");
}

double Json::AsNumber() const
{
    return IsInteger() ? static_cast<double>(AsInteger()) : As<double>("number");
}

const std::string& Json::AsString() const
{
    return As<std::string>("string");
}

const Json::List& Json::AsList() const
{
    return As<List>("list");
}

const Json::Map& Json::AsMap() const
{
    return As<Map>("object");
}

const Json& Json::At(std::string_view key) const
{
    if (const Json* found = Find(key))
        return *found;
    throw FormatError(fmt::format("the key \"{}\" is missing", key));
}
