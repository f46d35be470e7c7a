/*
 * Lets scripts read and change list, map and event fields in place. `PushView` boxes a pointer to
 * the field with a metatable for its kind. Each Lua function then makes a `View` of argument 1,
 * which checks the kind, and reaches the field through its `ContainerAccess` or as an `EventBase`.
 * New items are converted in a temporary before the container is touched, and changes to lists and
 * maps end with `Changed`. `pairs` walks a list of keys taken at its start.
 */
#include "platform/lua/views.h"

#include "platform/base/text.h"
#include "platform/lua/conversion.h"

namespace
{
/// The view that a function was called on.
struct View
{
    View(lua_State* L, ValueKind kind, const std::string& name) : box(Box::At(L, 1, kind)), guard(box)
    {
        if (!box)
            Within("the object before the colon", [&] { ThrowMismatch(L, 1, name); });
    }

    const ValueType& Item() const { return *box->valueType->item; }
    const ContainerAccess& Access() const { return *box->valueType->container; }
    std::size_t Size() const { return Access().size(box->self); }
    void* ItemAt(std::size_t position) const { return Access().item(box->self, position); }

    /// After each change that the view makes to its field.
    void Changed() const
    {
        // The callback is optional, and gets the object that holds the field.
        if (box->field->changed)
            box->field->changed(box->object.Untyped());
    }
    EventBase& Event() const { return *static_cast<EventBase*>(box->self); }

    // Declared before `guard`, which is initialised from it.
    const Box* box;
    ChangeGuard guard;
};

View ListAt(lua_State* L)
{
    return {L, ValueKind::List, "list"};
}

View MapAt(lua_State* L)
{
    return {L, ValueKind::Map, "map"};
}

View EventAt(lua_State* L)
{
    return {L, ValueKind::Event, "event"};
}

template <View (*At)(lua_State*)>
int Length(lua_State* L)
{
    lua_pushinteger(L, static_cast<lua_Integer>(At(L).Size()));
    return 1;
}

/// The number at index 2 as a position from 0. Anything else lies beyond every list.
std::size_t PositionAt(lua_State* L)
{
    // Index 1 becomes 0. Index 0, a negative one or a fraction such as 2.5, which reads as 0,
    // wraps to a huge position, so a single comparison with the size refuses them all.
    return static_cast<std::size_t>(lua_type(L, 2) == LUA_TNUMBER ? lua_tointeger(L, 2) : 0) - 1;
}

/// A list has no members of its own: a name after it is a mistake, as it is after any object.
void RefuseMemberNames(lua_State* L, const View& list)
{
    if (lua_type(L, 2) == LUA_TSTRING)
        throw ArgumentError(fmt::format("{}.{}: there is no such member", list.box->field->FullName(), TextAt(L, 2)));
}

int GetItem(lua_State* L)
{
    const View list = ListAt(L);
    RefuseMemberNames(L, list);
    // No result reads as `nil` in Lua, which is how `ipairs` finds the end.
    if (PositionAt(L) >= list.Size())
        return 0;
    PushValue(L, list.Item(), list.ItemAt(PositionAt(L)));
    return 1;
}

/// Appends just past the end, and `nil` removes the last item: that is all `table.insert` and `table.remove` need.
int SetItem(lua_State* L)
{
    // With 3 items, index 4 appends, index 5 throws "from 1 to 4", and `nil` at index 3 shrinks
    // the list to 2. `nil` at index 1 or 2 is read like any other value, as the item's type
    // decides.
    const View list = ListAt(L);
    RefuseMemberNames(L, list);
    const std::size_t position = PositionAt(L);
    // `table.remove` on an empty list assigns `nil` to index 0, which must do nothing.
    if (lua_isnil(L, 3) && position >= list.Size())
        return 0;
    if (lua_isnil(L, 3) && position + 1 == list.Size())
    {
        list.Access().resize(list.box->self, position);
        list.Changed();
        return 0;
    }

    // The value is converted first, so neither a value of the wrong type nor an index out of range
    // leaves a half-made item in the list.
    ValueFrame frame;
    void* item = frame.Add(list.Item());
    ReadValue(L, 3, list.Item(), item);
    if (position > list.Size())
        throw RangeError(fmt::format("a list index from 1 to {} expected", list.Size() + 1));
    if (position == list.Size())
        list.Access().resize(list.box->self, position + 1);
    list.Item().assign(list.ItemAt(position), item);
    list.Changed();
    return 0;
}

int GetEntry(lua_State* L)
{
    const View map = MapAt(L);
    const void* value = lua_type(L, 2) == LUA_TSTRING ? map.Access().find(map.box->self, TextAt(L, 2)) : nullptr;
    if (value)
        PushValue(L, map.Item(), value);
    // The number of results: none for a missing key or one that is not a string, which the script
    // sees as `nil`.
    return value != nullptr;
}

int SetEntry(lua_State* L)
{
    const View map = MapAt(L);
    if (lua_type(L, 2) != LUA_TSTRING)
        ThrowMismatch(L, 2, "string key");

    if (lua_isnil(L, 3))
    {
        map.Access().erase(map.box->self, TextAt(L, 2));
        map.Changed();
        return 0;
    }

    // Converted before `insert`, so that a value of the wrong type adds no key.
    ValueFrame frame;
    void* value = frame.Add(map.Item());
    ReadValue(L, 3, map.Item(), value);
    map.Item().assign(map.Access().insert(map.box->self, TextAt(L, 2)), value);
    map.Changed();
    return 0;
}

/// One step of `pairs`. Its upvalues are the keys that there were at the start, and how many it has visited.
int NextPair(lua_State* L)
{
    // The key that Lua passes in is ignored, as the position is kept in the closure. If the keys
    // are "a", "b" and "c" and the loop's body erases "b" during the first step, the second finds
    // `nil` for "b", goes on to "c" and notes 3 as visited. Keys added during the loop are not
    // visited.
    constexpr int Keys = lua_upvalueindex(1), Visited = lua_upvalueindex(2);
    for (lua_Integer next = lua_tointeger(L, Visited) + 1; lua_rawgeti(L, Keys, next) != LUA_TNIL; ++next)
    {
        lua_pushvalue(L, -1);
        // Replaces the copy of the key with its value, through `__index` if there is one, which
        // leaves the key and the value as the two results.
        if (lua_gettable(L, 1) != LUA_TNIL)
        {
            lua_pushinteger(L, next);
            lua_replace(L, Visited);
            return 2;
        }
        lua_pop(L, 2);
    }
    // The `nil` read past the last key is on top, and ends the loop.
    return 1;
}

template <View (*At)(lua_State*)>
int Pairs(lua_State* L)
{
    const View view = At(L);
    lua_newtable(L);
    for (std::size_t i = 0; i < view.Size(); ++i)
    {
        // Maps have a `key` function. Lists have none, and their keys are the numbers from 1.
        if (view.Access().key)
            PushText(L, view.Access().key(view.box->self, i));
        else
            lua_pushinteger(L, static_cast<lua_Integer>(i + 1));
        lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
    }
    return PairsOfKeys(L);
}

// An event's signature makes a callback type, so the function is converted as any callback value
// is.
CallbackBase HandlerAt(lua_State* L, int index, const ValueType& event)
{
    if (!lua_isfunction(L, index))
        ThrowMismatch(L, index, "function");

    CallbackBase handler;
    ReadValue(L, index, {.kind = ValueKind::Callback, .signature = event.signature}, &handler);
    return handler;
}

int AddHandler(lua_State* L)
{
    const View view = EventAt(L);
    Within("Event.Add: argument 1", [&] { view.Event().Add(HandlerAt(L, 2, *view.box->valueType)); });
    return 0;
}

int RemoveHandler(lua_State* L)
{
    const View view = EventAt(L);
    Within("Event.Remove: argument 1", [&] { view.Event().Remove(HandlerAt(L, 2, *view.box->valueType)); });
    return 0;
}

int ClearHandlers(lua_State* L)
{
    EventAt(L).Event().Clear();
    return 0;
}

constexpr luaL_Reg ListFunctions[] = {
    {"__len", AsLuaFunction<Length<ListAt>>},
    {"__index", AsLuaFunction<GetItem>},
    {"__newindex", AsLuaFunction<SetItem>},
    {"__pairs", AsLuaFunction<Pairs<ListAt>>},
    {},
};

constexpr luaL_Reg MapFunctions[] = {
    {"__len", AsLuaFunction<Length<MapAt>>},
    {"__index", AsLuaFunction<GetEntry>},
    {"__newindex", AsLuaFunction<SetEntry>},
    {"__pairs", AsLuaFunction<Pairs<MapAt>>},
    {},
};

constexpr luaL_Reg EventFunctions[] = {
    {"Add", AsLuaFunction<AddHandler>},
    {"Remove", AsLuaFunction<RemoveHandler>},
    {"Clear", AsLuaFunction<ClearHandlers>},
    {},
};
} // namespace

int PairsOfKeys(lua_State* L)
{
    // The list of keys must be on top here: it becomes the first upvalue and this 0 the second,
    // the order that `NextPair` reads them in.
    lua_pushinteger(L, 0);
    lua_pushcclosure(L, NextPair, 2);
    lua_pushvalue(L, 1);
    return 2;
}

void PushView(lua_State* L, const MemberInfo& member, void* field, Object* holder)
{
    const ValueType& type = *member.type;
    if (type.kind != ValueKind::Event)
    {
        const bool isList = type.kind == ValueKind::List;
        const luaL_Reg* functions = isList ? ListFunctions : MapFunctions;
        // The metatable is filled only when `PushMetatable` asks for it. These functions are
        // metamethods, so they go into the metatable itself.
        if (Box::PushMetatable(L, functions, isList ? "list" : "map"))
            luaL_setfuncs(L, functions, 0);
    }
    else if (Box::PushMetatable(L, EventFunctions, "event"))
    {
        // `Add`, `Remove` and `Clear` are looked up by name on the event, so they belong in a
        // table under `__index`.
        lua_newtable(L);
        luaL_setfuncs(L, EventFunctions, 0);
        lua_setfield(L, -2, "__index");
    }
    // `Changed` and the message for an unknown member read `field`, so it is set before a script
    // gets the box. Only the pointer is kept: `member` has to outlive the view.
    Box::Push(L, type, nullptr, field, holder).field = &member;
}

void ReplaceHandlers(lua_State* L, int index, const ValueType& type, EventBase& event)
{
    // Read before `Clear`, so that a value that is no function leaves the old handlers in place.
    const CallbackBase handler = lua_isnil(L, index) ? CallbackBase() : HandlerAt(L, index, type);
    event.Clear();
    event.Add(handler);
}
