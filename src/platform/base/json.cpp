/*
 * Reads JSON text as a stream of events, builds `Json` values from those events, and writes values
 * back as events or text. Both parsers end in `ParserEvents`, which watches the nesting depth and
 * passes each piece to a `JsonEvents`. simdjson gets the text first and its finished document is
 * walked; nlohmann reads the text when simdjson refuses it. Parsing to a value is the same path
 * with `Json::Builder` as the receiver. The typed accessors share `As`, so a value of the wrong
 * kind ends in a `FormatError`.
 */
#include "platform/base/json.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <charconv>
#include <cmath>

namespace
{
void AppendQuoted(std::string& text, std::string_view value)
{
    text += '"';
    for (const char c : ValidUtf8(value))
    {
        // The control character test below needs the unsigned cast: where char is signed, the
        // bytes of a multi-byte character are negative and would pass for control characters.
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

/// Hands the parser's events on, and refuses nesting beyond all reason.
class ParserEvents
{
public:
    explicit ParserEvents(JsonEvents& events) : events(events) {}

    // The comma operator calls the receiver and then answers true, which tells nlohmann to go on.
    // A receiver therefore has no way to stop the parse but to throw.
    bool null() { return events.Null(), true; }
    bool boolean(bool flag) { return events.Bool(flag), true; }
    bool number_integer(std::int64_t number) { return events.Integer(number), true; }
    bool number_float(double number, const std::string&) { return events.Number(number), true; }
    bool string(std::string& text) { return events.String(text), true; }
    bool key(std::string& text) { return events.Key(text), true; }
    bool binary(nlohmann::json::binary_t&) { return false; }
    // The depth is checked before the receiver hears of the object, so a level that is refused is
    // never opened there.
    bool start_object(std::size_t) { return Deeper(), events.OpenMap(), true; }
    bool start_array(std::size_t) { return Deeper(), events.OpenList(), true; }
    bool end_object() { return --depth, events.Close(), true; }
    bool end_array() { return --depth, events.Close(), true; }

    // nlohmann reports integers without a minus sign here, so ordinary ones must be turned back
    // into signed integers. 9223372036854775807 stays an integer; 9223372036854775808 becomes a
    // double and may lose its last digits.
    bool number_unsigned(std::uint64_t number)
    {
        if (number <= INT64_MAX)
            events.Integer(static_cast<std::int64_t>(number));
        else
            events.Number(static_cast<double>(number));
        return true;
    }

    // Throwing here carries the parser's message, with its line and column, straight out of the
    // parse.
    bool parse_error(std::size_t, const std::string&, const std::exception& failure)
    {
        const std::string_view message = failure.what();
        throw FormatError(std::string(message.substr(message.find("] ") + 2))); // Without the library's own code.
    }

private:
    // 128 nested levels pass and the 129th throws. The limit also bounds the recursion of `Walk`,
    // and that of `Emit` and `AppendTo` for a value that was parsed.
    static constexpr std::size_t MaxDepth = 128;

    void Deeper()
    {
        if (depth++ == MaxDepth)
            throw FormatError(fmt::format("nested more than {} levels deep", MaxDepth));
    }

    JsonEvents& events;
    std::size_t depth = 0;
};

/// `text` is the one buffer of the walk, which a handler that keeps a text moves from.
void Walk(simdjson::dom::element element, ParserEvents& events, std::string& text)
{
    using enum simdjson::dom::element_type;
    // The adapter ignores the source text of a number, so this only fills the parameter.
    static const std::string NoText;
    // The type is known in each case, which is what allows the unchecked `value_unsafe` reads.
    switch (element.type())
    {
    case ARRAY:
        events.start_array(0);
        for (const simdjson::dom::element item : simdjson::dom::array(element.get_array().value_unsafe()))
            Walk(item, events, text);
        events.end_array();
        break;
    case OBJECT:
        events.start_object(0);
        for (const simdjson::dom::key_value_pair field : simdjson::dom::object(element.get_object().value_unsafe()))
        {
            // The key must be handed on before the walk goes into the value, which overwrites the
            // same buffer. Assigning also gives the buffer a definite content again after a
            // handler has moved from it.
            text.assign(field.key);
            events.key(text);
            Walk(field.value, events, text);
        }
        events.end_object();
        break;
    case INT64: events.number_integer(element.get_int64().value_unsafe()); break;
    // simdjson uses this type only for integers above the signed 64-bit range, so they end up as
    // doubles.
    case UINT64: events.number_unsigned(element.get_uint64().value_unsafe()); break;
    case DOUBLE: events.number_float(element.get_double().value_unsafe(), NoText); break;
    case STRING:
        text.assign(element.get_string().value_unsafe());
        events.string(text);
        break;
    case BOOL: events.boolean(element.get_bool().value_unsafe()); break;
    case NULL_VALUE: events.null(); break;
    }
}
} // namespace

/// Builds the value from the parser's events.
class Json::Builder final : public JsonEvents
{
public:
    Json root;

    void Null() override { NextPlace() = {}; }
    void Bool(bool flag) override { NextPlace() = flag; }
    void Integer(std::int64_t number) override { NextPlace() = number; }
    void Number(double number) override { NextPlace() = number; }
    void String(std::string& text) override { NextPlace() = std::move(text); }
    void Key(std::string& text) override { nextKey = std::move(text); }
    // The list is put in its place first, and the address of that place is then remembered, so
    // that later values go straight into the tree.
    void OpenList() override { open.push_back(&(NextPlace() = List())); }
    void OpenMap() override { open.push_back(&(NextPlace() = Map())); }
    void Close() override { open.pop_back(); }

private:
    // Gives the place for the next value: the root when nothing is open, a new last item in a
    // list, or the entry under the latest key in an object. For {"a":[1]}, `Key` stores a,
    // `OpenList` takes the place under it, and 1 is appended to that list.
    Json& NextPlace()
    {
        if (open.empty())
            return root;
        List* list = std::get_if<List>(&open.back()->value);
        return list ? list->emplace_back() : std::get<Map>(open.back()->value)[nextKey];
    }

    // The path from the root to the innermost open container. The pointers stay valid because only
    // the last container grows; its parents get no new items until it is closed.
    std::vector<Json*> open;
    // One key is enough despite nesting, since the value that follows a key takes its place before
    // another key can arrive.
    std::string nextKey;
};

Json::Json(float number)
{
    // By way of its shortest text, so that 0.1f is written as 0.1.
    const std::string text = fmt::format("{}", number);
    // `emplace` makes the double and hands it over for `from_chars` to fill. A plain conversion of
    // 0.1f would give 0.10000000149011612. Infinity and NaN also survive this route, and are
    // refused only when the value is written.
    std::from_chars(text.data(), text.data() + text.size(), value.emplace<double>());
}

Json Json::Parse(std::string_view text)
{
    Builder builder;
    Parse(text, builder);
    // A member is not moved from implicitly on return, so without the explicit move the whole tree
    // would be copied.
    return std::move(builder.root);
}

void Json::Parse(std::string_view text, JsonEvents& events)
{
    // The fast parser reads the whole text before it says anything. It refuses what the other refuses, and a text that
    // it refuses is read again by the other, which says where it is wrong and takes numbers beyond 64 bits.
    ParserEvents adapter(events);
    // The document points into memory that the parser owns, so the parser must live until the walk
    // is over.
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    if (std::string buffer; parser.parse(WithoutByteOrderMark(text)).get(document) == simdjson::SUCCESS)
        Walk(document, adapter, buffer);
    else
        nlohmann::json::sax_parse(text.begin(), text.end(), &adapter);
}

void Json::Emit(JsonEvents& events) const
{
    // Receivers may move from the text they get, and this value is const, so strings and keys are
    // passed as copies in this buffer.
    std::string text;
    // The integer test must come before the number test, because `IsNumber` is true for integers
    // as well.
    if (IsNull())
        events.Null();
    else if (IsBool())
        events.Bool(AsBool());
    else if (IsInteger())
        events.Integer(AsInteger());
    else if (IsString())
        events.String(text = AsString());
    else if (IsNumber())
        events.Number(AsNumber());
    else if (IsList())
    {
        events.OpenList();
        for (const Json& item : AsList())
            item.Emit(events);
        events.Close();
    }
    else
    {
        events.OpenMap();
        for (const auto& [key, item] : AsMap())
        {
            events.Key(text = key);
            item.Emit(events);
        }
        events.Close();
    }
}

std::string Json::ToString() const
{
    std::string text;
    AppendTo(text);
    return text;
}

void Json::AppendTo(std::string& text) const
{
    // Empty before the first item and a comma from then on: each `exchange` yields the old text
    // and leaves the comma for the next round.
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
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(AsNumber()))
            throw FormatError(fmt::format("{} cannot be written as JSON", AsNumber()));
        // This is the shortest text that reads back as the same double.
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
    // Indexed by the variant's `index()`, so the order must match the alternatives of `value`.
    // Asking an integer for its string gives "string expected, got integer".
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
    // Integers count as numbers, though beyond 2^53 the double may be rounded. The reverse does
    // not hold: `AsInteger` refuses a double even when it is whole.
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
    // `Find` itself throws when this value is not an object, so the message below is about a
    // missing key alone.
    if (const Json* found = Find(key))
        return *found;
    throw FormatError(fmt::format("the key \"{}\" is missing", key));
}
