#pragma once

#include "platform/assets/asset.h"
#include "shell/scripting/lua_host.h"

/// A named value for a script, set on its object. The script gets the whole record and reads the field that applies.
struct Injection final : Object
{
    std::string name;
    Ref<EngineObject> objValue;
    std::vector<Ref<EngineObject>> listObjValue;
    std::string strValue;
    int intValue = 0;
    float floatValue = 0;
    Vector2 vec2Value;
    Vector3 vec3Value;
    std::vector<std::string> listStrValue;
    Ref<EngineObject> atlasValue;
};

/// A component whose behaviour is a Lua class. It runs the script's file once, makes an instance with the "New" of the
/// class that the file returns, and forwards the engine's calls to that instance. A script's errors are not caught.
class ScriptedObject : public Component
{
public:
    static void Describe(Registry& types);

    /// The instance; null when the script has not started, or its file returned nothing.
    Ref<LuaTable> GetTable() const { return returnScriptEnv; }

    /// For an object that was made without a script: loads one and runs its "Awake" and "Start" at once.
    void SetScript(const std::string& assetname);

    void ApplicationDidEnterBackground() { Forward(luaEnterBackground); }
    void ApplicationWillEnterForeground() { Forward(luaEnterForeground); }

    /// The message of a recycling grid to the item that it gives an entry: the instance's "OnDataChanged" gets `data`.
    void OnDataChanged(Ref<Object> data) { luaOnDataChanged(GetTable(), std::move(data)); }

    Ref<TextAsset> luaScript;
    std::vector<Ref<Injection>> injections;
    Ref<LuaTable> scriptEnv;       ///< Holds the file's own globals.
    Ref<LuaTable> returnScriptEnv; ///< The instance.

protected:
    using Handler = Callback<void(Ref<LuaTable> self)>;

    ScriptedObject() = default;

    virtual Ref<LuaHost> Host() const = 0;
    virtual Ref<EngineObject> LoadScriptAsset(const std::string& assetname) const = 0;

    /// Reads the functions that are forwarded to, before "Awake" is called.
    virtual void BindInstance(LuaTable& instance);

    void Forward(const Handler& handler) const { handler(GetTable()); }

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

    void StartScript();
    void Inject(LuaTable& table);

    /// Also when the environment has been closed since: there is no second start.
    bool HasStarted() const { return luaEnv.Untyped(); }

    Ref<LuaEnvironment> luaEnv;
    Handler luaAwake, luaStart, luaOnDestroy, luaEnterForeground, luaEnterBackground;
    Callback<void(Ref<LuaTable> self, bool focused)> luaApplicationFoucs;
    Callback<void(Ref<LuaTable> self, Ref<Object> data)> luaOnDataChanged;
    bool isManualSetScript = false;
};

namespace VessaEngineObjectExtention
{
/// For scripts, to which a destroyed object is still a value.
inline bool IsNull(const Ref<Object>& o)
{
    return !o;
}
} // namespace VessaEngineObjectExtention
