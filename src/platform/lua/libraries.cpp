#include "platform/lua/libraries.h"

#include "platform/base/scope_exit.h"
#include "platform/base/text.h"
#include "platform/lua/interpreter.h"
#include "platform/scene/engine.h"

#include <fmt/core.h>

#include <lualib.h>

#include <algorithm>
#include <memory>
#include <set>

namespace
{
constexpr std::string_view Prelude = R"(
local print, search, report = ...
_G.print = print
package.searchers = { package.searchers[1], search }

package.loadlib, os.exit = nil, nil
local getinfo = debug.getinfo
debug = { traceback = debug.traceback }
function debug.getinfo(level, what) -- Without `func`, which would hand out the runtime's own functions.
    local info = getinfo(math.type(level) and level + 1 or level, what)
    if info then info.func = nil end
    return info
end
package.loaded.debug = debug

local load, loadfile, assert = load, loadfile, assert
_G.load = function(chunk, name, _, ...)
    local f, message = load(chunk, name, "t", ...)
    return f, f == nil and tostring(message) or message
end
_G.loadfile = function(file, _, ...) return loadfile(file, "t", ...) end
_G.dofile = function(file) return assert(loadfile(file, "t"))() end

if report then
    local xpcall, resume = xpcall, coroutine.resume
    local function reported(ok, ...)
        if not ok then report((...)) end
        return ok, ...
    end
    _G.pcall = function(f, ...) return xpcall(f, report, ...) end
    _G.xpcall = function(f, handler, ...) return xpcall(f, function(e) return handler(report(e)) end, ...) end
    coroutine.resume = function(...) return reported(resume(...)) end
end
)";

int Print(lua_State* L)
{
    LogEntry entry;
    for (int i = 1, count = lua_gettop(L); i <= count; ++i)
    {
        luaL_tolstring(L, i, nullptr);
        entry.text.append(i > 1 ? "\t" : "").append(TextAt(L, -1));
        lua_pop(L, 1);
    }
    luaL_where(L, 1);
    entry.stackTrace = TextAt(L, -1);
    Log::Write(std::move(entry));
    return 0;
}

int Search(lua_State* L)
{
    const std::string module = luaL_checkstring(L, 1);
    std::vector<std::string> tried;
    for (const LuaEnvironment::ModuleLoader& loader : std::vector(Interpreter::Of(L).loaders))
    {
        std::string name = module;
        if (const std::optional<std::string> text = loader(name, tried))
        {
            LoadChunk(L, *text, name);
            PushText(L, name);
            return 2;
        }
    }

    // `require` puts each searcher's answer on a line of its own, after a tab.
    std::string places;
    for (const std::string& place : tried)
        places += fmt::format("{}no file '{}'", places.empty() ? "" : "\n\t", place);
    PushText(L, places.empty() ? "no loader has it" : places);
    return 1;
}

/// Lua's `require`, which names a cycle of modules rather than load them again until the stack overflows: a module
/// counts as loaded only once its chunk has returned.
int Require(lua_State* L)
{
    const std::string module = luaL_checkstring(L, 1);
    std::vector<std::string>& loading = Interpreter::Of(L).modulesLoading;

    luaL_getsubtable(L, LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
    const bool loaded = lua_getfield(L, -1, module.c_str()) != LUA_TNIL && lua_toboolean(L, -1);
    lua_pop(L, 2);
    if (const auto cycle = std::ranges::find(loading, module); !loaded && cycle != loading.end())
    {
        std::vector<std::string> chain(cycle, loading.end());
        chain.push_back(module);
        luaL_where(L, 1);
        lua_pushfstring(L, "a cycle of modules: %s", Join(chain, " requires ").c_str());
        lua_concat(L, 2);
        return lua_error(L);
    }

    loading.push_back(module);
    const ScopeExit done([&] { loading.pop_back(); }); // Also when the module fails: Lua's errors unwind C++ frames.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

/// Lua's `coroutine.resume` (upvalue 1), or a function of `coroutine.wrap` (upvalue 1, its coroutine upvalue 2), with
/// the coroutine marked as the thread that runs, so that a signal stops a script that runs on there too.
int Resume(lua_State* L)
{
    lua_State* const thread = lua_tothread(L, lua_isnone(L, lua_upvalueindex(2)) ? 1 : lua_upvalueindex(2));
    const RunningThread running(thread ? thread : L);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

/// Lua's `coroutine.wrap` (upvalue 1), whose functions resume as `Resume` does.
int Wrap(lua_State* L)
{
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, 1);
    lua_getupvalue(L, -1, 1); // Lua's function holds its coroutine there.
    lua_pushcclosure(L, AsLuaFunction<Resume>, 2);
    return 1;
}

int Report(lua_State* L)
{
    lua_settop(L, 1);
    ReportIfVerbose(L, 1);
    return 1;
}

/// Lua's own `ipairs`, but an object whose items have numbers of their own, from 0 for instance, gives its `__ipairs`:
/// a walk from 1 would miss the first item and give every other one a neighbour's number.
int Ipairs(lua_State* L)
{
    luaL_checkany(L, 1);
    if (luaL_getmetafield(L, 1, "__ipairs") != LUA_TNIL)
    {
        lua_pushvalue(L, 1);
        lua_call(L, 1, 3);
        return 3;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushinteger(L, 0);
    return 3;
}

void ReplaceIpairs(lua_State* L)
{
    lua_getglobal(L, "ipairs"); // Its first answer is the step that walks from 1.
    lua_newtable(L);
    lua_call(L, 1, 1);
    lua_pushcclosure(L, Ipairs, 1);
    lua_setglobal(L, "ipairs");
}
} // namespace

void OpenLibraries(lua_State* L)
{
    luaL_openlibs(L);
    lua_getglobal(L, "require");
    lua_pushcclosure(L, AsLuaFunction<Require>, 1);
    lua_setglobal(L, "require");
    lua_getglobal(L, "coroutine");
    const std::pair<const char*, lua_CFunction> coroutines[] = {{"resume", AsLuaFunction<Resume>},
                                                                {"wrap", AsLuaFunction<Wrap>}};
    for (const auto& [name, function] : coroutines)
    {
        lua_getfield(L, -1, name);
        lua_pushcclosure(L, function, 1);
        lua_setfield(L, -2, name);
    }
    lua_pop(L, 1);
    LoadChunk(L, Prelude, "prelude");
    lua_pushcfunction(L, AsLuaFunction<Print>);
    lua_pushcfunction(L, AsLuaFunction<Search>);
    if (Engine::Current().Options().verbose)
        lua_pushcfunction(L, AsLuaFunction<Report>);
    else
        lua_pushnil(L);
    lua_call(L, 3, 0);
    ReplaceIpairs(L);
}

bool IsOwnLibrary(std::string_view module)
{
    static const std::set<std::string, std::less<>> names = [] {
        const std::unique_ptr<lua_State, void (*)(lua_State*)> state(luaL_newstate(), lua_close);
        std::set<std::string, std::less<>> loaded;
        if (!state)
            return loaded;
        luaL_openlibs(state.get());
        luaL_getsubtable(state.get(), LUA_REGISTRYINDEX, LUA_LOADED_TABLE);
        for (lua_pushnil(state.get()); lua_next(state.get(), -2) != 0; lua_pop(state.get(), 1))
            if (lua_type(state.get(), -2) == LUA_TSTRING)
                loaded.insert(lua_tostring(state.get(), -2));
        return loaded;
    }();
    return names.contains(module);
}
