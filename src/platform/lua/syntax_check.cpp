#include "platform/lua/syntax_check.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <lauxlib.h>
#include <lua.h>

#include <memory>

void CheckLuaSyntax(std::string_view text, std::string_view chunkName)
{
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    if (!state)
        throw FormatError("no memory for Lua");

    text = WithoutByteOrderMark(text);
    const std::string name = fmt::format("@{}", chunkName);
    if (luaL_loadbufferx(state.get(), text.data(), text.size(), name.c_str(), "t") != LUA_OK)
        throw FormatError(lua_tostring(state.get(), -1));
}
