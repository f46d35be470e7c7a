#include "platform/lua/syntax_check.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <lauxlib.h>
#include <lua.h>

#include <memory>

namespace
{
/// Lua's bound on the C calls of a coroutine, which its parser also spends, one on each level of nesting.
constexpr int MaxNesting = 200;
} // namespace

std::string NestedTooDeeply(std::string_view chunkName)
{
    return fmt::format(
        "{}: nested too deeply: a script has at most {} levels of tables, functions, blocks and brackets", chunkName,
        MaxNesting);
}

void CheckLuaSyntax(std::string_view text, std::string_view chunkName)
{
    const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
    if (!state)
        throw FormatError("no memory for Lua");

    text = WithoutByteOrderMark(text);
    const std::string name = fmt::format("@{}", chunkName);
    // A syntax error names the file and the line. Running out of levels is the one other failure, and names neither.
    const int status = luaL_loadbufferx(state.get(), text.data(), text.size(), name.c_str(), "t");
    if (status == LUA_ERRRUN)
        throw FormatError(NestedTooDeeply(chunkName));
    if (status != LUA_OK)
        throw FormatError(lua_tostring(state.get(), -1));
}
