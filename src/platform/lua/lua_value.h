#pragma once

#include "platform/reflect/value_type.h"

class Interpreter;
class Registry;

/// A Lua value that C++ holds. When its environment is closed, its handles test false; reading from it then gives
/// defaults, and writing to it or calling it does nothing. To any other environment it is `nil`.
class LuaValue : public Object
{
public:
    static void Describe(Registry& types);

    /// Only the binding makes these; `reference` is a slot in the Lua registry.
    LuaValue(Interpreter& interpreter, int reference);
    ~LuaValue() override;

protected:
    friend class Interpreter;

    void Expire();

    Interpreter* interpreter; ///< Null once closed.
    int reference;
};

class LuaFunction final : public LuaValue
{
public:
    using LuaValue::LuaValue;

    /// Each argument points at a value of its parameter's type, as for `Callable::Call`. Throws `ScriptError`.
    void Call(const Signature& signature, void* const* arguments, void* result) const;
};

/// Reads and writes are ordinary Lua ones, so metatables count. A failure is a `ScriptError`.
class LuaTable final : public LuaValue
{
public:
    using LuaValue::LuaValue;

    /// `T` is any type that a described member may have, such as `Callback<void(float)>` or `Ref<LuaTable>`.
    /// `nil` gives `T{}`; a value of another type is an error.
    template <class T>
    T Get(std::string_view key) const
    {
        T value{};
        Read(key, ValueTypeOf<T>, &value);
        return value;
    }

    template <class T>
    void Set(std::string_view key, const T& value)
    {
        Write(key, ValueTypeOf<T>, &value);
    }

    /// Whether it has an item at index 1.
    bool IsList() const;

    void SetMetatable(const Ref<LuaTable>& metatable);

private:
    void Read(std::string_view key, const ValueType& type, void* value) const;
    void Write(std::string_view key, const ValueType& type, const void* value);
};
