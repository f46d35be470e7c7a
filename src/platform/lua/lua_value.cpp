/*
 * Lets C++ hold Lua values by a slot in the registry and call, read or write them. An operation
 * first checks that the interpreter is still there, then pushes the value inside `Protect` and
 * works on the stack. `Expire` cuts the handle off, after which operations return at once.
 */
#include "platform/lua/lua_value.h"

#include "platform/base/text.h"
#include "platform/lua/conversion.h"
#include "platform/reflect/registry.h"

void LuaValue::Describe(Registry& types)
{
    types.Class<LuaValue>("LuaValue", Scripts::Hidden);
    types.Class<LuaTable, LuaValue>("table", Scripts::Hidden);
    types.Class<LuaFunction, LuaValue>("function", Scripts::Hidden);
}

LuaValue::LuaValue(Interpreter& interpreter, int reference) : interpreter(&interpreter), reference(reference) {}

LuaValue::~LuaValue()
{
    // An expired handle has no slot left to give back.
    if (interpreter)
        interpreter->Release(*this);
}

void LuaValue::Expire()
{
    // The pointer is a plain one and keeps nothing alive, so it must be cleared before the
    // interpreter goes.
    interpreter = nullptr;
    MarkDestroyed();
}

void LuaFunction::Call(const Signature& signature, void* const* arguments, void* result) const
{
    // `result` stays untouched, so the caller has to fill it with the default beforehand.
    if (!interpreter)
        return;

    interpreter->Protect([&](lua_State* L) {
        const int count = static_cast<int>(signature.parameters.size());
        luaL_checkstack(L, count + LUA_MINSTACK, nullptr);
        interpreter->Push(L, *this);
        for (int i = 0; i < count; ++i)
            PushValue(L, *signature.parameters[i].type, arguments[i]);
        // Exactly one result is asked for: further ones are dropped and a missing one becomes nil.
        // The script may close its environment during this call, which clears `interpreter`, so
        // nothing below may use that member.
        lua_call(L, count, 1);

        // A handler that answers nothing has answered the default, and any value is a truth value, as it is to Lua.
        if (signature.result->kind == ValueKind::Bool)
            *static_cast<bool*>(result) = lua_toboolean(L, -1);
        else if (result && !lua_isnil(L, -1))
            Within("the result of a callback", [&] { ReadValue(L, -1, *signature.result, result); });
    });
}

void LuaTable::Read(std::string_view key, const ValueType& type, void* value) const
{
    if (!interpreter)
        return;

    interpreter->Protect([&](lua_State* L) {
        interpreter->Push(L, *this);
        PushText(L, key);
        // This may run `__index`. On nil, `value` keeps what the caller put there.
        if (lua_gettable(L, -2) != LUA_TNIL)
            Within(key, [&] { ReadValue(L, -1, type, value); });
    });
}

void LuaTable::Write(std::string_view key, const ValueType& type, const void* value)
{
    if (!interpreter)
        return;

    interpreter->Protect([&](lua_State* L) {
        interpreter->Push(L, *this);
        PushText(L, key);
        PushValue(L, type, value);
        lua_settable(L, -3);
    });
}

bool LuaTable::IsList() const
{
    if (!interpreter)
        return false;

    bool isList = false;
    interpreter->Protect([&](lua_State* L) {
        interpreter->Push(L, *this);
        // A raw read, unlike `Read`, so an item that `__index` would supply does not count: `{5}`
        // is a list, `{}` and `{x = 5}` are not.
        isList = lua_rawgeti(L, -1, 1) != LUA_TNIL;
    });
    return isList;
}

void LuaTable::SetMetatable(const Ref<LuaTable>& metatable)
{
    if (!interpreter)
        return;

    interpreter->Protect([&](lua_State* L) {
        PushObject(L, this);
        // A null `metatable` is pushed as nil, which removes the present one.
        PushObject(L, metatable.Get());
        lua_setmetatable(L, -2);
    });
}
