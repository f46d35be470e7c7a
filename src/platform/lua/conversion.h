#pragma once

#include "platform/lua/box.h"

// Values between C++ and the Lua stack.

/// Lists and maps become tables. The value is copied before Lua can run a finalizer that changes it.
void PushValue(lua_State* L, const ValueType& type, const void* value);

/// One object is one Lua value; null is `nil`.
void PushObject(lua_State* L, Object* object);

/// Makes the table at `index` hold just the items of a list or map.
void FillTable(lua_State* L, int index, const ValueType& type, const void* container);

/// Reads into a default-made value. A `std::string_view` is valid while the Lua value is on the stack.
/// False when the Lua value is of another type; a failure further in, such as a wrong item of a list, is thrown.
bool TryReadValue(lua_State* L, int index, const ValueType& type, void* value);

[[noreturn]] void ThrowMismatch(lua_State* L, int index, const std::string& expected);

inline void ReadValue(lua_State* L, int index, const ValueType& type, void* value)
{
    if (!TryReadValue(L, index, type, value)) [[unlikely]]
        ThrowMismatch(L, index, NameOf(type));
}

inline constexpr int NoFit = 1 << 16;

/// How far the Lua value is from `type`, for choosing among overloads: 0 when it is exact, up to `NoFit`.
int ConversionCost(lua_State* L, int index, const ValueType& type);

/// "string", "Vector3", "nil".
std::string TypeNameAt(lua_State* L, int index);

/// Runs `action`, and puts `place` before the message of its failure.
template <class Action>
void Within(std::string_view place, Action action)
{
    try
    {
        action();
    }
    catch (const Error& failure)
    {
        throw ArgumentError(std::string(place) + ": " + failure.what());
    }
}
