/*
 * Gives scripts one Lua table for each C++ type and hangs it under the type's dotted name in the
 * globals. `BindTypes` walks the registry, `PushNamed` builds the path to each name, and
 * `PushTypeTable` makes a table on first use and keeps it in Lua's registry. The `TypeInfo*` in
 * the metatable leads back from a table to its type, for `TypeAt` and for `Construct`, which runs
 * when a script calls the table.
 */
#include "platform/lua/type_tables.h"

#include "platform/base/text.h"
#include "platform/lua/calls.h"
#include "platform/lua/members.h"
#include "platform/reflect/registry.h"

namespace
{
/// Its address is the key, in a type's metatable, of the `TypeInfo*`.
constexpr char TypeKey = 0;

int Construct(lua_State* L)
{
    const TypeInfo& type = *TypeAt(L, 1);
    const MemberInfo* constructor = type.Find(TypeInfo::ConstructorName, true);
    // An inherited constructor does not count, since it would make an instance of the base.
    if (!constructor || constructor->owner != &type || !IsVisible(*constructor))
        return luaL_error(L, "%s cannot be constructed", type.name.c_str());

    // With the type's table gone, the script's arguments start at index 1.
    lua_remove(L, 1);
    return CallStatic(L, *constructor);
}

/// Pushes what scripts find under a dotted name, making the namespaces on the way. The empty name is the globals.
void PushNamed(lua_State* L, const Registry& types, const std::string& name)
{
    if (name.empty())
        return static_cast<void>(lua_pushglobaltable(L));

    const std::size_t dot = name.rfind('.');
    // Without a dot, `npos + 1` is 0, so the whole name is the last part and its parent is the
    // globals. "A.B.C" is looked up as "C" in what "A.B" pushes.
    const std::string_view last = std::string_view(name).substr(dot + 1);
    PushNamed(L, types, name.substr(0, dot == name.npos ? 0 : dot));
    PushText(L, last);
    if (lua_rawget(L, -2) == LUA_TNIL)
    {
        lua_pop(L, 1);
        if (const TypeInfo* type = types.Find(name); type && !type->hidden)
            PushTypeTable(L, type);
        else
            lua_newtable(L);
        PushText(L, last);
        lua_pushvalue(L, -2);
        lua_rawset(L, -4);
    }
    lua_remove(L, -2);
}
} // namespace

void BindTypes(lua_State* L, const Registry& types)
{
    for (const TypeInfo& type : types.All())
    {
        if (type.hidden)
            continue;

        PushNamed(L, types, type.name);
        if (type.name.empty())
        {
            for (const MemberInfo& function : type.members)
            {
                PushMethod(L, function);
                lua_setfield(L, -2, function.name.c_str());
            }
        }
        lua_pop(L, 1);
    }
}

void PushTypeTable(lua_State* L, const TypeInfo* type)
{
    if (!type)
        return lua_pushnil(L);

    const void* key = &type->members; // The type's own address is the key of its instances' metatable.
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, key) != LUA_TNIL)
        return;

    lua_pop(L, 1);
    luaL_checkstack(L, LUA_MINSTACK, nullptr);
    lua_newtable(L);
    lua_pushvalue(L, -1);
    // Stored before it is filled, so a request for the same type in the meantime finds this table
    // and does not recurse.
    lua_rawsetp(L, LUA_REGISTRYINDEX, key);

    Box::PushNewMetatable(L, type->name);
    AddMemberAccess(L, *type, true);
    lua_pushcfunction(L, Construct);
    lua_setfield(L, -2, "__call");
    lua_pushlightuserdata(L, const_cast<TypeInfo*>(type));
    lua_rawsetp(L, -2, &TypeKey);
    lua_setmetatable(L, -2);
}

const TypeInfo* TypeAt(lua_State* L, int index)
{
    if (!lua_istable(L, index) || !lua_getmetatable(L, index))
        return nullptr;

    // Under any other metatable this is nil, which `lua_touserdata` turns into null.
    lua_rawgetp(L, -1, &TypeKey);
    const auto* type = static_cast<const TypeInfo*>(lua_touserdata(L, -1));
    lua_pop(L, 2);
    return type;
}
