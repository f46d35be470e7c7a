/*
 * Starts a Lua script for a component and passes the engine's calls on to the instance that it
 * makes. `StartScript` is reached from `OnCreate`, when the object came with a script, or from
 * `SetScript`. It runs the file in a scope of its own, makes the instance, injects the values into
 * both and reads the handlers. "Start" then follows from `OnFirstFrame` on the first way and from
 * `SetScript` itself on the second; `isManualSetScript` tells them apart.
 */
#include "shell/scripting/scripted_object.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"

namespace
{
/// `returned` is the first value that the file `script` gave.
Ref<LuaTable> NewInstance(const Variant& returned, const std::string& script)
{
    const Ref<Object>* object = returned.Get<Ref<Object>>();
    const Ref<LuaTable> luaClass = object ? object->As<LuaTable>() : nullptr;
    if (!luaClass)
        throw TypeError(script + ": the file must return its class, a table");

    // "New" is called without arguments, so it does not receive the class as `self`.
    const auto construct = luaClass->Get<Callback<Ref<LuaTable>()>>("New");
    if (!construct)
        throw TypeError(script + ": the class has no function \"New\"");

    const Ref<LuaTable> instance = construct();
    if (!instance)
        throw TypeError(script + ": \"New\" must return a table");
    return instance;
}
} // namespace

void ScriptedObject::Describe(Registry& types)
{
    types.Class<Injection>("Injection")
        .Constructor()
        .Field("name", &Injection::name)
        .Field("objValue", &Injection::objValue)
        .Field("listObjValue", &Injection::listObjValue)
        .Field("strValue", &Injection::strValue)
        .Field("intValue", &Injection::intValue)
        .Field("floatValue", &Injection::floatValue)
        .Field("vec2Value", &Injection::vec2Value)
        .Field("vec3Value", &Injection::vec3Value)
        .Field("listStrValue", &Injection::listStrValue)
        .Field("atlasValue", &Injection::atlasValue);

    types.Class<ScriptedObject, Component>("ScriptedObject", Scripts::Hidden)
        .Field("luaScript", &ScriptedObject::luaScript)
        .Field("injections", &ScriptedObject::injections)
        .Field("scriptEnv", &ScriptedObject::scriptEnv)
        .NotSaved()
        .Field("returnScriptEnv", &ScriptedObject::returnScriptEnv)
        .NotSaved()
        .Method("GetTable", &ScriptedObject::GetTable)
        .Method("SetScript", &ScriptedObject::SetScript)
        .Method("ApplicationDidEnterBackground", &ScriptedObject::ApplicationDidEnterBackground)
        .Method("ApplicationWillEnterForeground", &ScriptedObject::ApplicationWillEnterForeground)
        .Message("OnDataChanged", &ScriptedObject::OnDataChanged)
        .Internal("luaEnv", &ScriptedObject::luaEnv)
        .Internal("luaAwake", &ScriptedObject::luaAwake)
        .Internal("luaStart", &ScriptedObject::luaStart)
        .Internal("luaOnDestroy", &ScriptedObject::luaOnDestroy)
        .Internal("luaEnterForeground", &ScriptedObject::luaEnterForeground)
        .Internal("luaEnterBackground", &ScriptedObject::luaEnterBackground)
        .Internal("luaApplicationFoucs", &ScriptedObject::luaApplicationFoucs)
        .Internal("luaOnDataChanged", &ScriptedObject::luaOnDataChanged);

    types.Statics("VessaEngineObjectExtention").Static("IsNull", &VessaEngineObjectExtention::IsNull);
}

void ScriptedObject::OnCreate()
{
    // An object without a script waits for `SetScript`. The flag covers a `SetScript` that came
    // before this call, after which the script must not be started a second time.
    if (luaScript && !isManualSetScript)
        StartScript();
}

void ScriptedObject::OnFirstFrame()
{
    // `SetScript` has already called "Start", which would otherwise run twice when the first frame
    // comes after it.
    if (!isManualSetScript)
        Forward(luaStart);
}

void ScriptedObject::SetScript(const std::string& assetname)
{
    RequireAlive();
    // An asset that is not a text asset becomes null here, and is reported like a wrong path.
    luaScript = LoadScriptAsset(assetname).As<TextAsset>();
    if (HasStarted())
        Log::Error("the script was setup!Don't set again");
    else if (!luaScript)
        Log::Error("your script path is error!please check filepath!");
    else
    {
        // Set before any of the script runs, so that the engine's own calls already leave the
        // start to this method.
        isManualSetScript = true;
        StartScript();
        Forward(luaStart);
    }
}

void ScriptedObject::StartScript()
{
    // The scripts that run from here on may destroy this component, which empties its fields.
    const Ref<TextAsset> script = luaScript;
    const Ref<LuaEnvironment> environment = Host()->GetLuaEnv();
    if (IsDestroyed())
        return;
    // Once an environment is stored, `HasStarted` holds even if the script fails below, so a
    // failed start is not tried again.
    luaEnv = environment;

    const Ref<LuaTable> scope = environment->NewTable();
    const Ref<LuaTable> metatable = environment->NewTable();
    // Names that the scope lacks are looked up in the globals, while assignments stay in the
    // scope. A file can thus call `print`, yet its own `count = 5` does not show up in other
    // scripts.
    metatable->Set("__index", environment->Globals());
    scope->SetMetatable(metatable);
    // Done before the file runs, so that its top-level code can already use `this` and the
    // injected names.
    Inject(*scope);
    scriptEnv = scope;

    const std::string& file = script->Path().empty() ? script->Name() : script->Path();
    const std::vector<Variant> returned = environment->DoString(script->Text(), file, scope);
    if (returned.empty())
        return;

    const Ref<LuaTable> instance = NewInstance(returned.front(), file);
    if (IsDestroyed())
        return;
    // `Forward` passes this table as `self`, so it has to be set before "Awake" is called. The
    // injection comes before that call too, which lets "Awake" read the values from its instance.
    returnScriptEnv = instance;
    Inject(*instance);
    BindInstance(*instance);
    Forward(luaAwake);
}

void ScriptedObject::Inject(LuaTable& table)
{
    table.Set("this", Ref(this));
    // Goes over a copy, so a change to `injections` meanwhile does not upset the loop. Empty
    // entries are skipped, and of two entries with the same name the later one wins.
    for (const Ref<Injection>& injection : std::vector(injections))
        if (injection)
            table.Set(injection->name, injection);
}

void ScriptedObject::BindInstance(LuaTable& instance)
{
    // The functions are read once, so one that a script assigns to its instance later, for example
    // in "Awake", is not picked up.
    luaAwake = instance.Get<Handler>("Awake");
    luaStart = instance.Get<Handler>("Start");
    luaOnDestroy = instance.Get<Handler>("OnDestroy");
    luaEnterBackground = instance.Get<Handler>("ApplicationDidEnterBackground");
    luaEnterForeground = instance.Get<Handler>("ApplicationWillEnterForeground");
    luaApplicationFoucs = instance.Get<decltype(luaApplicationFoucs)>("OnApplicationFocus");
    luaOnDataChanged = instance.Get<decltype(luaOnDataChanged)>("OnDataChanged");
}

void ScriptedObject::OnApplicationFocus(bool focused)
{
    luaApplicationFoucs(GetTable(), focused);
}

void ScriptedObject::OnDestroy()
{
    // "Delete" is looked up only now, so unlike the bound handlers it may have been assigned at
    // any time before. It runs ahead of "OnDestroy", which must therefore cope with what "Delete"
    // has already released.
    if (const Ref<LuaTable> instance = GetTable())
        Forward(instance->Get<Handler>("Delete"));
    Forward(luaOnDestroy);
}
