#pragma once

#include "platform/lua/box.h"

/// Whether scripts see the member: a method is hidden when all its overloads are.
bool IsVisible(const MemberInfo& member);

/// Pushes the Lua function that calls a described method or static.
void PushMethod(lua_State* L, const MemberInfo& method);

/// Calls a static with what is on the stack, and answers the number of results.
int CallStatic(lua_State* L, const MemberInfo& method);

/// Pushes a Lua function that calls a callback of C++.
void PushNativeCallback(lua_State* L, const ValueType& type, const CallbackBase& callback);
