#include "platform/lua/interpreter.h"

#include "platform/base/scoped_value.h"
#include "platform/base/text.h"
#include "platform/lua/syntax_check.h"
#include "platform/scene/engine.h"

#include <atomic>

namespace
{
/// Lua bounds the C calls of each coroutine, but not a chain that leads through several.
constexpr int MaxDepth = 64;

/// Each link of such a chain may be as deep as Lua allows, so the bytes of the C stack are bounded, too.
constexpr std::uintptr_t MaxStackUse = 2 << 20;

/// Under a time limit, the watch looks at the clock this often. A count hook costs at every instruction, whatever the
/// count, so it is set only where there is a limit, or once a script is to be stopped.
constexpr int InstructionsBetweenChecks = 1000;

/// What a script may still run once the process is to end, whether it ran then or began later: far more than a
/// frame's work of a script, so that the end stops none that would have come back, and few enough that one which runs
/// on still ends at once.
constexpr int InstructionsOnceEnding = 1'000'000;

/// Belong to the process, like the signals that set them.
std::atomic<bool> interrupted = false;
std::atomic<lua_State*> running = nullptr; ///< The Lua thread that runs, if any: `RunningThread`.
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<lua_State*>::is_always_lock_free);

/// Where on the C stack the outermost call into any environment began; 0 while there is none.
struct OutermostCall
{
    std::uintptr_t frame = 0;
};

struct Job
{
    void (*run)(void* action, lua_State* L);
    void* action;
};

int RunJob(lua_State* L)
{
    const Job& job = *static_cast<Job*>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    job.run(job.action, L);
    return 0;
}

/// The metatable of the message handler's answers. Lua hands one back to the handler when a failure inside the parser,
/// which calls the handler too, is raised again; and a script's `load` answers one in place of a message, which its
/// `__tostring` gives.
constexpr char HandledMeta[] = "ferngrove.error";

int HandledText(lua_State* L)
{
    lua_rawgeti(L, 1, 1);
    return 1;
}

bool IsHandled(lua_State* L, int index)
{
    if (!lua_getmetatable(L, index))
        return false;
    luaL_getmetatable(L, HandledMeta);
    const bool handled = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return handled;
}

/// The message handler: answers {message, traceback}.
int AddTraceback(lua_State* L)
{
    if (IsHandled(L, 1))
        return 1;

    ReportIfVerbose(L, 1);
    lua_createtable(L, 2, 0);
    PushErrorText(L, 1);
    lua_rawseti(L, -2, 1);
    luaL_traceback(L, L, nullptr, 1);
    lua_rawseti(L, -2, 2);
    if (luaL_newmetatable(L, HandledMeta))
    {
        lua_pushcfunction(L, HandledText);
        lua_setfield(L, -2, "__tostring");
    }
    lua_setmetatable(L, -2);
    return 1;
}

ScriptError ErrorOnTop(lua_State* L)
{
    // Without the handler's table when the handler itself has failed, or memory has run out.
    if (!lua_istable(L, -1))
        return ScriptError(lua_type(L, -1) == LUA_TSTRING ? std::string(TextAt(L, -1)) : "unknown error");

    lua_rawgeti(L, -1, 1);
    lua_rawgeti(L, -2, 2);
    return ScriptError(std::string(TextAt(L, -2)), std::string(TextAt(L, -1)));
}
} // namespace

RunningThread::RunningThread(lua_State* L) : thread(L), earlier(running.exchange(L))
{
    // Asked only now that a signal finds this thread, so that none falls between.
    if (interrupted)
        lua_sethook(L, Interpreter::Watch, LUA_MASKCOUNT, InstructionsOnceEnding);
}

RunningThread::~RunningThread()
{
    running = earlier;
    // What a stopped script comes back to stops too, also if it catches the error.
    if (interrupted && earlier && lua_gethook(thread) == Interpreter::Watch && lua_gethookcount(thread) == 1)
        Interpreter::StopAtNextInstruction(earlier);
}

void ScriptWatch::Interrupt()
{
    interrupted = true;
    if (lua_State* L = running) // Lua allows this in a signal handler that interrupts the thread that runs the state.
        lua_sethook(L, Interpreter::Watch, LUA_MASKCOUNT, InstructionsOnceEnding);
}

void Interpreter::StopAtNextInstruction(lua_State* L)
{
    lua_sethook(L, Watch, LUA_MASKCOUNT, 1);
}

void ScriptWatch::Resume()
{
    interrupted = false;
}

void Interpreter::Watch(lua_State* L, lua_Debug*)
{
    const bool ending = interrupted;
    const bool overran = !ending && std::chrono::steady_clock::now() > Of(L).deadline;
    ScriptWatch& watch = State<ScriptWatch>();
    if (!ending && !overran) // A coroutine that caught an earlier stop, or the limit has not come.
    {
        if (!watch.longestCall)
            lua_sethook(L, nullptr, 0, 0);
        else if (lua_gethookcount(L) != InstructionsBetweenChecks)
            lua_sethook(L, Watch, LUA_MASKCOUNT, InstructionsBetweenChecks);
        return;
    }

    StopAtNextInstruction(L); // And at every one after it, so that a script that catches the error stops too.
    watch.overran = watch.overran || overran;
    luaL_where(L, 0);
    PushText(L, ending ? std::string("the script was stopped, since the app is ending")
                       : fmt::format("the script was stopped after running for {:g} seconds", *watch.longestCall));
    lua_concat(L, 2);
    lua_error(L);
}

Interpreter::Interpreter() : state(luaL_newstate())
{
    if (!state)
        throw std::bad_alloc();
    *static_cast<Interpreter**>(lua_getextraspace(state)) = this;
}

Interpreter::~Interpreter()
{
    Close();
}

void Interpreter::Protect(void (*run)(void*, lua_State*), void* action)
{
    if (closed)
        throw ScriptError("The Lua environment has been closed");

    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    std::uintptr_t& outermost = State<OutermostCall>().frame;
    const ScopedValue calling(outermost, std::max(outermost, frame)); // The stack grows downward.
    if (depth == MaxDepth || outermost - frame > MaxStackUse || !lua_checkstack(state, LUA_MINSTACK))
        throw ScriptError("Calls between scripts and the runtime are nested too deeply");

    if (depth == 0)
    {
        const std::optional<float> limit = State<ScriptWatch>().longestCall;
        deadline =
            limit ? std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<float>(*limit))
                  : std::chrono::steady_clock::time_point::max();
        if (limit)
            lua_sethook(state, Watch, LUA_MASKCOUNT, InstructionsBetweenChecks);
        else
            lua_sethook(state, nullptr, 0, 0);
    }
    const RunningThread innermost(state);

    const Ref<Interpreter> self = this;
    const int top = lua_gettop(state);
    std::optional<ScriptError> failure;
    {
        const ScopedValue deeper(depth, depth + 1);
        Job job{run, action};
        lua_pushcfunction(state, AddTraceback);
        lua_pushcfunction(state, AsLuaFunction<RunJob>);
        lua_pushlightuserdata(state, &job);
        if (lua_pcall(state, 1, 0, top + 1) != LUA_OK)
            failure = ErrorOnTop(state);
        lua_settop(state, top);
    }

    if (closed)
        Close(); // It was asked for during the call.
    if (failure)
        throw *failure;
}

Ref<LuaValue> Interpreter::Hold(lua_State* L, int index)
{
    const bool isTable = lua_istable(L, index);
    lua_pushvalue(L, index);
    const int reference = luaL_ref(L, LUA_REGISTRYINDEX);

    const Ref<LuaValue> value =
        isTable ? Ref<LuaValue>(New<LuaTable>(*this, reference)) : New<LuaFunction>(*this, reference);
    if (closed)
        value->Expire();
    else
        values.insert(value.Get());
    return value;
}

void Interpreter::Push(lua_State* L, const LuaValue& value) const
{
    if (value.interpreter == this)
        lua_rawgeti(L, LUA_REGISTRYINDEX, value.reference);
    else
        lua_pushnil(L);
}

void Interpreter::Release(LuaValue& value)
{
    values.erase(&value);
    released.push_back(value.reference);
}

void Interpreter::Tick()
{
    if (released.empty())
        return;
    Protect([&](lua_State* L) {
        for (const int reference : std::exchange(released, {}))
            luaL_unref(L, LUA_REGISTRYINDEX, reference);
    });
}

void Interpreter::Close()
{
    closed = true;
    for (LuaValue* value : std::exchange(values, {}))
        value->Expire();

    if (depth == 0 && state)
    {
        lua_close(std::exchange(state, nullptr));
        loaders.clear();
    }
}

void LoadChunk(lua_State* L, std::string_view text, std::string_view name)
{
    text = WithoutByteOrderMark(text);
    if (luaL_loadbufferx(L, text.data(), text.size(), fmt::format("@{}", name).c_str(), "t") == LUA_OK)
        return;

    // A syntax error comes as text. The one failure of the parser that reaches the message handler is running out of
    // the levels that Lua allows its C calls, and the parser spends one on each level of nesting.
    if (IsHandled(L, -1))
        luaL_error(L, "%s", NestedTooDeeply(name).c_str());
    lua_error(L);
}

void PushErrorText(lua_State* L, int index)
{
    index = lua_absindex(L, index);
    bool isText = lua_type(L, index) == LUA_TSTRING || lua_type(L, index) == LUA_TNUMBER;
    if (!isText && luaL_getmetafield(L, index, "__tostring") != LUA_TNIL)
    {
        lua_pop(L, 1);
        isText = true;
    }
    if (isText)
        luaL_tolstring(L, index, nullptr);
    else
        lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, index));
}

void ReportIfVerbose(lua_State* L, int errorIndex)
{
    if (!Engine::Current().Options().verbose)
        return;
    PushErrorText(L, errorIndex);
    luaL_traceback(L, L, lua_tostring(L, -1), 1);
    Log::Warning(fmt::format("Script error: {}", TextAt(L, -1)));
    lua_pop(L, 2);
}
