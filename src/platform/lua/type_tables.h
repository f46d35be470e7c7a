#pragma once

#include "platform/lua/box.h"

class Registry;

// To a script a type is a table: it has the statics and the nested types, and calling it makes an instance.

/// Makes every type that is not hidden, and every global function, reachable by its name.
void BindTypes(lua_State* L, const Registry& types);

/// Null is `nil`.
void PushTypeTable(lua_State* L, const TypeInfo* type);

/// Null for any other value.
const TypeInfo* TypeAt(lua_State* L, int index);
