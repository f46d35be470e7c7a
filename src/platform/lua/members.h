#pragma once

#include "platform/lua/box.h"

/// Gives the metatable on top of the stack the `__index` and `__newindex` that reach a type's statics, or the members
/// of its instances.
void AddMemberAccess(lua_State* L, const TypeInfo& type, bool statics);

/// Pushes the metatable of the type's objects or values.
void PushInstanceMetatable(lua_State* L, const TypeInfo& type);
