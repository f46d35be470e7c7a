#pragma once

#include "platform/lua/lua_environment.h"
#include "platform/lua/script_watch.h"

#include <lauxlib.h>
#include <lua.h>

#include <chrono>
#include <unordered_set>

// Private to this folder: nothing else includes Lua.

/// Owns a `lua_State` and the values that C++ holds of it. Every way from C++ into Lua leads through `Protect`.
class Interpreter final : public Object
{
public:
    Interpreter();
    ~Interpreter() override;

    static Interpreter& Of(lua_State* L) { return **static_cast<Interpreter**>(lua_getextraspace(L)); }

    /// Runs `action(L)` on an empty stack, and turns every failure into a `ScriptError`.
    template <class Action>
    void Protect(Action action)
    {
        Protect([](void* erased, lua_State* L) { (*static_cast<Action*>(erased))(L); }, &action);
    }

    /// Keeps the table or function at `index` for C++.
    Ref<LuaValue> Hold(lua_State* L, int index);

    /// Pushes `nil` for a value of another, or a closed, environment.
    void Push(lua_State* L, const LuaValue& value) const;

    /// Called by a value that ends. Its slot is freed at the next `Tick`, since this may be the middle of a collection.
    void Release(LuaValue& value);
    void Tick();

    void Close();

    std::vector<LuaEnvironment::ModuleLoader> loaders;
    std::vector<std::string> modulesLoading; ///< By `require`, the outermost first.

private:
    void Protect(void (*run)(void* action, lua_State* L), void* action);

    /// The hook that stops a script for `ScriptWatch`.
    static void Watch(lua_State* L, lua_Debug* place);
    static void StopAtNextInstruction(lua_State* L);

    friend ScriptWatch;
    friend class RunningThread;

    lua_State* state;
    std::unordered_set<LuaValue*> values;
    std::vector<int> released;
    int depth = 0;                                  ///< Of `Protect` calls under way.
    std::chrono::steady_clock::time_point deadline; ///< Of the outermost of them, for `ScriptWatch::longestCall`.
    bool closed = false;
};

/// Runs the body of a function that Lua has called. A C++ failure becomes a Lua error at the script's file and line,
/// with the answer of `context()`, if that is not empty, before its message.
template <class Body, class Context>
int AsLuaFunction(lua_State* L, Body body, Context context)
{
    try
    {
        return body();
    }
    catch (const std::exception& failure)
    {
        const std::string prefix = context();
        luaL_where(L, 1);
        lua_pushfstring(L, "%s%s%s", prefix.c_str(), prefix.empty() ? "" : ": ", failure.what());
        lua_concat(L, 2);
    }
    return lua_error(L);
}

template <int (*Body)(lua_State*)>
int AsLuaFunction(lua_State* L)
{
    return AsLuaFunction(
        L, [L] { return Body(L); }, [] { return std::string(); });
}

/// The string or number at `index`.
inline std::string_view TextAt(lua_State* L, int index)
{
    std::size_t length = 0;
    const char* text = lua_tolstring(L, index, &length);
    return text ? std::string_view(text, length) : std::string_view();
}

inline void PushText(lua_State* L, std::string_view text)
{
    lua_pushlstring(L, text.data(), text.size());
}

/// Marks the Lua thread that runs from now until its end, the innermost first: the environment's own in a call from
/// C++, a coroutine while it is resumed. A signal stops the script there (`ScriptWatch::Interrupt`).
class RunningThread
{
public:
    explicit RunningThread(lua_State* L);
    ~RunningThread();
    RunningThread(const RunningThread&) = delete;

private:
    lua_State* thread;
    lua_State* earlier;
};

/// Pushes the compiled `text`, or raises its syntax error. Precompiled chunks are refused: a broken one crashes Lua.
void LoadChunk(lua_State* L, std::string_view text, std::string_view name);

/// Pushes what a script raised as text: a string, a number, or what `__tostring` makes of a value; any other value by
/// its type, never by its address.
void PushErrorText(lua_State* L, int index);

/// With `--verbose`, logs the error that is being raised.
void ReportIfVerbose(lua_State* L, int errorIndex);
