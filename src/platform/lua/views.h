#pragma once

#include "platform/lua/box.h"

// Fields that scripts reach in place: lists (from 1), maps (by key) and events (`:Add`, `:Remove`, `:Clear`).

inline bool HasView(const ValueType& type)
{
    return type.kind == ValueKind::List || type.kind == ValueKind::Map || type.kind == ValueKind::Event;
}

/// `holder` is the object whose field it is; null for a static. A change made through the view is told to the field's
/// `changed`.
void PushView(lua_State* L, const MemberInfo& member, void* field, Object* holder);

/// Makes the function at `index` the event's only handler; `nil` leaves none.
void ReplaceHandlers(lua_State* L, int index, const ValueType& type, EventBase& event);

/// Ends a `__pairs` of the value at index 1, whose keys are the list on top of the stack.
int PairsOfKeys(lua_State* L);
