/*
 * Gives C++ a Lua state to run scripts in, through an `Interpreter` that it holds and closes. The
 * constructor opens the libraries and binds the registry's types. Later calls pass through `Open`,
 * which checks that the environment is alive, and work on the stack inside `Protect`. Results
 * leave as variants or as handles made by `Hold`, so no caller handles the stack itself.
 */
#include "platform/lua/lua_environment.h"

#include "platform/base/text.h"
#include "platform/lua/conversion.h"
#include "platform/lua/libraries.h"
#include "platform/lua/type_tables.h"
#include "platform/reflect/registry.h"

void LuaEnvironment::Describe(Registry& types)
{
    // `Defaults` repeats the C++ default arguments, because a member pointer does not carry them.
    types.Class<LuaEnvironment, EngineObject>("LuaEnvironment", Scripts::Hidden)
        .Method("DoString", &LuaEnvironment::DoString)
        .Defaults("chunk", nullptr)
        .Property("globals", &LuaEnvironment::Globals)
        .Method("CollectGarbage", &LuaEnvironment::CollectGarbage);
}

LuaEnvironment::LuaEnvironment() : interpreter(New<Interpreter>())
{
    interpreter->Protect([](lua_State* L) {
        OpenLibraries(L);
        BindTypes(L, State<Registry>());
    });
}

LuaEnvironment::~LuaEnvironment()
{
    // After `OnDestroy` this is a second `Close`, so that call has to bear being repeated.
    interpreter->Close();
}

void LuaEnvironment::OnDestroy()
{
    interpreter->Close();
}

Interpreter& LuaEnvironment::Open()
{
    RequireAlive();
    return *interpreter;
}

void LuaEnvironment::AddLoader(ModuleLoader loader)
{
    Open().loaders.push_back(std::move(loader));
}

std::vector<Variant> LuaEnvironment::DoString(std::string_view text, std::string_view chunkName,
                                              const Ref<LuaTable>& scope)
{
    std::vector<Variant> results;
    Open().Protect([&](lua_State* L) {
        LoadChunk(L, text, chunkName);
        if (scope)
        {
            PushObject(L, scope.Get());
            // Upvalue 1 of a freshly loaded chunk is its `_ENV`, so this swaps the globals for
            // this chunk alone.
            lua_setupvalue(L, -2, 1);
        }
        lua_call(L, 0, LUA_MULTRET);

        // What no variant can hold, such as a coroutine, comes as null.
        luaL_checkstack(L, LUA_MINSTACK, nullptr);
        // The whole stack counts as results, so nothing else may lie on it: `return 1, "a"` gives
        // two variants.
        results.resize(lua_gettop(L));
        for (int index = 1; Variant & result : results)
            TryReadValue(L, index++, ValueTypeOf<Variant>, &result);
    });
    return results;
}

Ref<LuaTable> LuaEnvironment::Globals()
{
    Ref<LuaValue> table;
    Open().Protect([&](lua_State* L) {
        lua_pushglobaltable(L);
        table = interpreter->Hold(L, -1);
    });
    return table.As<LuaTable>();
}

Ref<LuaTable> LuaEnvironment::NewTable()
{
    Ref<LuaValue> table;
    Open().Protect([&](lua_State* L) {
        lua_newtable(L);
        table = interpreter->Hold(L, -1);
    });
    return table.As<LuaTable>();
}

void LuaEnvironment::Tick()
{
    Open().Tick();
}

void LuaEnvironment::CollectGarbage()
{
    // The tick comes first, so that values C++ has let go of can fall to this same collection.
    Tick();
    Open().Protect([](lua_State* L) { lua_gc(L, LUA_GCCOLLECT); });
}

std::string LuaQuoted(std::string_view text)
{
    std::string quoted = "\"";
    // Lua reads at most three digits after a backslash, so padding keeps a following digit apart:
    // a newline and then `1` become `\0101`. The byte is unsigned because a negative `char` would
    // pass for a control character.
    for (const unsigned char c : text)
        quoted += c < ' ' || c == '"' || c == '\\' ? fmt::format("\\{:03}", c) : std::string(1, static_cast<char>(c));
    return quoted + '"';
}
