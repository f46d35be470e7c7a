#pragma once

#include "platform/base/errors.h"
#include "platform/lua/lua_value.h"
#include "platform/scene/engine_object.h"

#include <functional>
#include <memory>

class Interpreter;

/// A failure in a script. The message has the file and the line; the stack trace is Lua's.
struct ScriptError : Error
{
    using Error::Error;
};

/// A Lua state of its own, in which every described type is bound. It must be closed: scripts and objects hold each
/// other, so dropping the handles does not end it. The engine closes those that are left when it shuts down.
class LuaEnvironment final : public EngineObject
{
public:
    static void Describe(Registry& types);

    /// Gets the name given to `require` and may rewrite it into the chunk name. Answers the module's text, if it has
    /// it; else adds each place where it looked to `tried`, for the script's error.
    using ModuleLoader = std::function<std::optional<std::string>(std::string& name, std::vector<std::string>& tried)>;

    LuaEnvironment();
    ~LuaEnvironment() override;

    /// `require` asks the loaders in the order they were added. It never looks for files itself.
    void AddLoader(ModuleLoader loader);

    /// Runs `text`, with `scope` in place of the globals when one is given, and answers what it returns. Tables and
    /// functions come as a `Ref<LuaTable>` or a `Ref<LuaFunction>`. Throws `ScriptError`.
    std::vector<Variant> DoString(std::string_view text, std::string_view chunkName = "chunk",
                                  const Ref<LuaTable>& scope = {});

    Ref<LuaTable> Globals();
    Ref<LuaTable> NewTable();

    /// The housekeeping of one frame: lets Lua collect the values that C++ no longer holds.
    void Tick();
    void CollectGarbage();

    /// From here on the environment's handles test false and its callbacks are inert. A script that is running, and
    /// may be the caller, runs on to the end of its call; the state is freed after that.
    void Close() { DestroyImmediate(this); }

private:
    void OnDestroy() override;
    Interpreter& Open();

    Ref<Interpreter> interpreter;
};

/// `text` as a Lua string literal, quotes included, that gives exactly `text` whatever it holds.
std::string LuaQuoted(std::string_view text);
