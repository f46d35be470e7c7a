#pragma once

#include "platform/base/maths.h"
#include "platform/base/object.h"

#include <cstdint>
#include <string>
#include <variant>

/// A value whose type is known only at run time: the argument of a message, a default, an identifier from a script.
struct Variant
{
    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(bool flag) : value(flag) {}
    Variant(int number) : value(std::int64_t{number}) {}
    Variant(std::int64_t number) : value(number) {}
    Variant(double number) : value(number) {}
    Variant(const char* text) : value(std::string(text)) {}
    Variant(std::string text) : value(std::move(text)) {}
    Variant(Vector2 vector) : value(vector) {}
    Variant(Vector3 vector) : value(vector) {}
    Variant(const RefBase& object) : Variant(object.Untyped()) {}

    Variant(Object* object)
    {
        if (object)
            value = Ref<Object>(object);
    }

    template <class Enum>
        requires std::is_enum_v<Enum>
    Variant(Enum enumerator) : value(static_cast<std::int64_t>(enumerator))
    {}

    bool IsNull() const { return value.index() == 0; }

    /// Null when it holds another type.
    template <class T>
    const T* Get() const
    {
        return std::get_if<T>(&value);
    }

    /// Null unless it holds an object that is a `T`.
    template <class T>
    Ref<T> As() const
    {
        const Ref<Object>* object = Get<Ref<Object>>();
        return object ? object->As<T>() : nullptr;
    }

    bool operator==(const Variant&) const = default;

    std::variant<std::monostate, bool, std::int64_t, double, std::string, Vector2, Vector3, Ref<Object>> value;
};
