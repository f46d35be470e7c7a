/*
 * Turns C++ values into Lua ones on top of the stack. `PushValue` first copies what a script could
 * change midway, then `PushCopy` chooses by kind and calls itself again for nested items, by way
 * of `FillTable` for lists and maps. Objects go through `PushObject`, which keeps their boxes in a
 * weak table, so that an object pushed twice gives the same box while that box lives.
 */
#include "platform/base/variant_collections.h"
#include "platform/lua/calls.h"
#include "platform/lua/conversion.h"
#include "platform/lua/members.h"
#include "platform/lua/script_callback.h"
#include "platform/lua/type_tables.h"

namespace
{
/// Its address is the registry's key of the weak table from objects to their boxes.
constexpr char BoxesKey = 0;

void PushBoxes(lua_State* L)
{
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &BoxesKey) != LUA_TNIL) [[likely]]
        return;

    lua_pop(L, 1);
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    // Weak values let Lua collect a box that no script holds any more; its entry then goes too,
    // and a later push makes a new one.
    lua_pushliteral(L, "v");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    // `lua_rawsetp` pops its value, so a second copy stays behind for the caller.
    lua_pushvalue(L, -1);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &BoxesKey);
}

void PushStruct(lua_State* L, const ValueType& type, const void* value)
{
    const TypeInfo& described = TypeOf(*type.described);
    PushInstanceMetatable(L, described);
    // The box has storage of its own that takes the value, so a script that changes the struct
    // does not change the C++ original.
    type.assign(Box::Push(L, type, &described, nullptr, nullptr).self, value);
}

void PushCallback(lua_State* L, const ValueType& type, const CallbackBase& callback)
{
    if (!callback)
        return lua_pushnil(L);

    // A callback that came from a script goes back as that very function, so a script that reads
    // it again can compare it with its own.
    if (const Ref<ScriptCallback> script = callback.callable.As<ScriptCallback>())
    {
        PushObject(L, script->function.Get());
        if (!lua_isnil(L, -1))
            return;
        lua_pop(L, 1); // It belongs to another environment.
    }
    PushNativeCallback(L, type, callback);
}

void PushCopy(lua_State* L, const ValueType& type, const void* value);

void PushVariant(lua_State* L, const Variant& variant)
{
    // Lists and maps are objects inside a variant. Without these two cases they would reach
    // `PushObject` and come out as boxes instead of plain tables.
    if (const Ref<VariantList> list = variant.As<VariantList>())
        return PushCopy(L, ValueTypeOf<decltype(list->items)>, &list->items);
    if (const Ref<VariantMap> map = variant.As<VariantMap>())
        return PushCopy(L, ValueTypeOf<decltype(map->entries)>, &map->entries);

    std::visit(
        [L]<class T>(const T& held) {
            if constexpr (std::same_as<T, std::monostate>)
                lua_pushnil(L);
            else
                PushCopy(L, ValueTypeOf<T>, &held);
        },
        variant.value);
}

/// For a value that no script can change meanwhile.
void PushCopy(lua_State* L, const ValueType& type, const void* value)
{
    switch (type.kind)
    {
    case ValueKind::Bool: return lua_pushboolean(L, *static_cast<const bool*>(value));
    case ValueKind::Integer:
    // An enum or integer kind does not tell the C++ type behind it, so `Load` reads the value
    // instead of a cast.
    case ValueKind::Enum: return lua_pushinteger(L, type.Load(value));
    case ValueKind::Float: return lua_pushnumber(L, *static_cast<const float*>(value));
    case ValueKind::Double: return lua_pushnumber(L, *static_cast<const double*>(value));
    case ValueKind::String: return PushText(L, *static_cast<const std::string*>(value));
    case ValueKind::StringView: return PushText(L, *static_cast<const std::string_view*>(value));
    case ValueKind::Struct: return PushStruct(L, type, value);
    case ValueKind::Object: return PushObject(L, static_cast<const RefBase*>(value)->Untyped());
    case ValueKind::Type: return PushTypeTable(L, *static_cast<const TypeInfo* const*>(value));
    case ValueKind::Variant: return PushVariant(L, *static_cast<const Variant*>(value));
    case ValueKind::Callback: return PushCallback(L, type, *static_cast<const CallbackBase*>(value));
    case ValueKind::Optional:
        if (type.container->size(value) == 0)
            return lua_pushnil(L);
        // An optional counts as a container of at most one item, so a filled one has it at 0.
        return PushCopy(L, *type.item, type.container->item(const_cast<void*>(value), 0));
    case ValueKind::List:
    case ValueKind::Map: lua_newtable(L); return FillTable(L, -1, type, value);
    case ValueKind::Void:
    case ValueKind::Event: return lua_pushnil(L);
    }
}
} // namespace

void PushValue(lua_State* L, const ValueType& type, const void* value)
{
    // Lua has read these before it allocates.
    if (type.kind <= ValueKind::StringView || type.kind == ValueKind::Object)
        return PushCopy(L, type, value);

    // Allocating in Lua can start a collection, and a finalizer run by it may change the original,
    // for instance shorten a list that `FillTable` is walking. The frame holds the copy until the
    // push is done.
    ValueFrame frame;
    void* copy = frame.Add(type);
    type.assign(copy, value);
    PushCopy(L, type, copy);
}

void PushObject(lua_State* L, Object* object)
{
    if (!object)
        return lua_pushnil(L);

    // The allocations below may collect the last other holder of the object, so it is held here
    // until its box exists.
    const Ref<Object> held = object;
    PushBoxes(L);
    if (lua_rawgetp(L, -1, object) == LUA_TNIL)
    {
        lua_pop(L, 1);
        // A handle stands for a Lua value already, so that value itself is pushed, without a box
        // or an entry in the table.
        if (const Ref<LuaValue> value = held.As<LuaValue>())
            Interpreter::Of(L).Push(L, *value);
        else
        {
            PushInstanceMetatable(L, TypeOf(*object));
            Box::Push(L, ValueTypeOf<Ref<Object>>, &TypeOf(*object), object, object);
            lua_pushvalue(L, -1);
            // `Box::Push` has put the box in the metatable's place, so the stack is boxes, box,
            // copy, and the table lies at -3.
            lua_rawsetp(L, -3, object);
        }
    }
    // Each branch has left one value above the table of boxes; taking the table out leaves just
    // that value.
    lua_remove(L, -2);
}

void FillTable(lua_State* L, int index, const ValueType& type, const void* container)
{
    // The pushes below would shift a relative index: -1 would soon mean a key instead of the
    // table.
    index = lua_absindex(L, index);
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    // Empties the table before filling it. A map loses all its keys but a list just its integer
    // ones: filling `{5, 6, x = 1}` with the single item 7 gives `{7, x = 1}`. Lua allows a field
    // to be set to nil during `lua_next`.
    for (lua_pushnil(L); lua_next(L, index);)
    {
        lua_pop(L, 1);
        if (type.kind == ValueKind::Map || lua_isinteger(L, -1))
        {
            // `lua_rawset` pops the key, and `lua_next` still needs it to go on, so a copy is used
            // up.
            lua_pushvalue(L, -1);
            lua_pushnil(L);
            lua_rawset(L, index);
        }
    }

    for (std::size_t i = 0; i < type.container->size(container); ++i)
    {
        if (type.kind == ValueKind::Map)
            PushText(L, type.container->key(container, i));
        else
            lua_pushinteger(L, static_cast<lua_Integer>(i + 1));
        PushCopy(L, *type.item, type.container->item(const_cast<void*>(container), i));
        // Raw, so that a metatable on the table cannot catch the write. An item pushed as nil
        // leaves its place empty.
        lua_rawset(L, index);
    }
}
