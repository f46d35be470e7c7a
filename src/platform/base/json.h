#pragma once

#include "platform/base/maps.h"

#include <cstdint>
#include <variant>

/// Takes a JSON text in the order it is written, without building a value. An implementation throws to stop.
class JsonEvents
{
public:
    virtual ~JsonEvents() = default;

    virtual void Null() = 0;
    virtual void Bool(bool flag) = 0;
    virtual void Integer(std::int64_t number) = 0;
    virtual void Number(double number) = 0;
    /// The parser's own text, which may be moved from.
    virtual void String(std::string& text) = 0;
    virtual void Key(std::string& key) = 0;
    virtual void OpenList() = 0;
    virtual void OpenMap() = 0;
    /// Closes the innermost list or object.
    virtual void Close() = 0;
};

/// A JSON value. Objects keep the order of their keys.
class Json
{
public:
    using List = std::vector<Json>;
    using Map = OrderedMap<Json>;

    Json() = default;
    Json(bool flag) : value(flag) {}
    Json(int number) : value(std::int64_t{number}) {}
    Json(std::int64_t number) : value(number) {}
    Json(double number) : value(number) {}
    Json(float number);
    Json(const char* text) : value(std::string(text)) {}
    Json(std::string text) : value(std::move(text)) {}
    Json(List list) : value(std::move(list)) {}
    Json(Map map) : value(std::move(map)) {}

    /// Accepts a byte-order mark. Throws `FormatError`, with line and column, also for nesting beyond all reason.
    static Json Parse(std::string_view text);

    /// The same, with each piece going to `events` as it is read: a syntax error may come after the pieces before it.
    static void Parse(std::string_view text, JsonEvents& events);

    /// Sends the value to `events` as if it were read.
    void Emit(JsonEvents& events) const;

    /// Without any white space. Throws `FormatError` for a number that is not finite.
    std::string ToString() const;

    bool IsNull() const { return std::holds_alternative<std::monostate>(value); }
    bool IsBool() const { return std::holds_alternative<bool>(value); }
    bool IsInteger() const { return std::holds_alternative<std::int64_t>(value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(value); }
    bool IsString() const { return std::holds_alternative<std::string>(value); }
    bool IsList() const { return std::holds_alternative<List>(value); }
    bool IsMap() const { return std::holds_alternative<Map>(value); }

    /// Each throws `FormatError` for a value of another kind.
    bool AsBool() const;
    std::int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const List& AsList() const;
    const Map& AsMap() const;

    /// The value under `key` of an object. `Find` gives null when it is missing; `At` throws `FormatError`.
    const Json* Find(std::string_view key) const { return AsMap().Find(key); }
    const Json& At(std::string_view key) const;

private:
    class Builder;

    template <class T>
    const T& As(std::string_view expected) const;
    void AppendTo(std::string& text) const;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, List, Map> value;
};
