/*
 * Drives three Lua globals from the engine's frame, late-frame and physics calls. `Restart` reads
 * them into callbacks, and the engine's calls pass through `CallOrLog`, which turns an exception
 * into a log entry so that one failing function does not stop the rest.
 */
#include "shell/scripting/lua_updater.h"

#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

namespace
{
template <class Function, class... Arguments>
void CallOrLog(std::string_view introduction, const Function& function, Arguments... arguments)
{
    try
    {
        function(arguments...);
    }
    catch (const std::exception& failure)
    {
        // A failure "x" in "Update" is logged as "luaUpdate err : x", with the stack trace from
        // the next line on.
        Log::Error(fmt::format("{}{}\n{}", introduction, failure.what(), StackTraceOf(failure)));
    }
}
} // namespace

void LuaUpdater::Describe(Registry& types)
{
    types.Class<LuaUpdater, Component>("LuaUpdater")
        .Method("OnInit", &LuaUpdater::Restart)
        .Method("Restart", &LuaUpdater::Restart)
        .Method("OnDispose", &LuaUpdater::OnDispose)
        .Internal("luaUpdate", &LuaUpdater::luaUpdate)
        .Internal("luaLateUpdate", &LuaUpdater::luaLateUpdate)
        .Internal("luaFixedUpdate", &LuaUpdater::luaFixedUpdate);
}

void LuaUpdater::Restart(LuaEnvironment& environment)
{
    // Empties all three first, so that a global that cannot be read below leaves its callback
    // empty instead of keeping a function of the previous environment.
    OnDispose();

    // A global that is no function is reported, and keeps neither the others nor the game from running.
    const Ref<LuaTable> globals = environment.Globals();
    Guarded([&] { luaUpdate = globals->Get<decltype(luaUpdate)>("Update"); });
    Guarded([&] { luaLateUpdate = globals->Get<decltype(luaLateUpdate)>("LateUpdate"); });
    Guarded([&] { luaFixedUpdate = globals->Get<decltype(luaFixedUpdate)>("FixedUpdate"); });
}

void LuaUpdater::OnDispose()
{
    luaUpdate = nullptr;
    luaLateUpdate = nullptr;
    luaFixedUpdate = nullptr;
}

void LuaUpdater::OnFrame()
{
    CallOrLog("luaUpdate err : ", luaUpdate, Time::DeltaTime(), Time::UnscaledDeltaTime());
}

void LuaUpdater::OnLateFrame()
{
    CallOrLog("luaLateUpdate err : ", luaLateUpdate);
}

void LuaUpdater::OnPhysicsStep()
{
    CallOrLog("luaFixedUpdate err : ", luaFixedUpdate, Time::FixedDeltaTime);
}
