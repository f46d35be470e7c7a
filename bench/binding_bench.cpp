/*
 * Times Lua chunks of 10,000 steps that call a method or read a field of a C++ component.
 * `Described` reaches the component through the type registry, `HandWritten` through a metatable
 * built on the bare Lua stack, and both run the same chunk. `PlainLoop` touches no component and
 * shows what a time limit costs.
 */
#include "bench_engine.h"
#include "platform/lua/lua_environment.h"
#include "platform/lua/script_watch.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <benchmark/benchmark.h>
#include <lua.hpp>

// The binding against one written by hand for the same two members, in the usual way: `luaL_checkudata`, and an
// `__index` that knows the field and falls back on a table of methods.
namespace
{
// The local copy spares a lookup of the global in each of the 10,000 turns, which would blur the
// cost of the binding.
constexpr const char* MethodCalls = "local toy = toy; for i = 1, 10000 do toy:Add(0.5) end";
constexpr const char* FieldReads = "local toy, sum = toy, 0; for i = 1, 10000 do sum = sum + toy.total end";

struct Counter : Component
{
    float Add(float amount) { return total += amount; }

    float total = 0;
};

void Described(benchmark::State& state, const char* chunk)
{
    BenchEngine bench([](Registry& types) {
        types.Class<Counter, Component>("Counter").Field("total", &Counter::total).Method("Add", &Counter::Add);
    });
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    lua->Globals()->Set("toy", SceneObject::Create()->AddComponent<Counter>());

    for (auto _ : state)
        lua->DoString(chunk);
}

Counter& CheckCounter(lua_State* L)
{
    // The userdata holds a `Counter*`, so the check yields a pointer to that pointer. For a value
    // of another type it raises a Lua error and does not return.
    return **static_cast<Counter**>(luaL_checkudata(L, 1, "Counter"));
}

int Add(lua_State* L)
{
    lua_pushnumber(L, CheckCounter(L).Add(static_cast<float>(luaL_checknumber(L, 2))));
    return 1;
}

// Called with the userdata and the key. For a key other than `total` the key is still on top of
// the stack, where `lua_rawget` replaces it with the entry of the method table, or with nil.
int Index(lua_State* L)
{
    if (std::strcmp(luaL_checkstring(L, 2), "total") == 0)
        lua_pushnumber(L, CheckCounter(L).total);
    else
        lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

void HandWritten(benchmark::State& state, const char* chunk)
{
    BenchEngine bench;
    // This state has no standard libraries; the chunks it runs need none.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> owner(luaL_newstate(), lua_close);
    lua_State* L = owner.get();
    *static_cast<Counter**>(lua_newuserdata(L, sizeof(Counter*))) =
        SceneObject::Create()->AddComponent<Counter>().Get();
    luaL_newmetatable(L, "Counter");
    lua_newtable(L);
    lua_pushcfunction(L, Add);
    lua_setfield(L, -2, "Add");
    // Pops the method table and keeps it as upvalue 1, which leaves the metatable on top for
    // `__index`.
    lua_pushcclosure(L, Index, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "toy");

    for (auto _ : state)
        if (luaL_dostring(L, chunk))
            state.SkipWithError(lua_tostring(L, -1));
}

// Plain Lua, with and without the time limit that the editor sets: the watch then looks at every instruction.
void PlainLoop(benchmark::State& state, bool limited)
{
    BenchEngine bench;
    if (limited)
        State<ScriptWatch>().longestCall = 60;
    const Ref<LuaEnvironment> lua = New<LuaEnvironment>();
    for (auto _ : state)
        lua->DoString("local sum, t = 0, {}; for i = 1, 10000 do sum = sum + i % 7; t[i] = i end");
}

BENCHMARK_CAPTURE(PlainLoop, Unwatched, false);
BENCHMARK_CAPTURE(PlainLoop, UnderALimit, true);
BENCHMARK_CAPTURE(Described, MethodCalls, MethodCalls);
BENCHMARK_CAPTURE(HandWritten, MethodCalls, MethodCalls);
BENCHMARK_CAPTURE(Described, FieldReads, FieldReads);
BENCHMARK_CAPTURE(HandWritten, FieldReads, FieldReads);
} // namespace
