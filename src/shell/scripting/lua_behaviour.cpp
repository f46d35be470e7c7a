/*
 * Ties a scripted object to the sub-game's host: the environment comes from `LunetManager`, the
 * script from a relative path, and the handlers are read once, when the script has made its
 * instance. Animation events differ, as they look up their function by name at each call.
 */
#include "shell/scripting/lua_behaviour.h"

#include "packs/loading/resources_manager.h"
#include "platform/reflect/registry.h"
#include "shell/scripting/contact_forwarders.h"
#include "shell/scripting/lunet_manager.h"

void LuaBehaviour::Describe(Registry& types)
{
    types.Class<LuaBehaviour, ScriptedObject>("LuaBehaviour")
        .Method("AnimationCallback", &LuaBehaviour::AnimationCallback)
        .Internal("luaOnEnable", &LuaBehaviour::luaOnEnable)
        .Internal("luaOnDisable", &LuaBehaviour::luaOnDisable);
}

Ref<LuaHost> LuaBehaviour::Host() const
{
    return LunetManager::Instance();
}

Ref<EngineObject> LuaBehaviour::LoadScriptAsset(const std::string& assetname) const
{
    return ResourcesManager::LoadByRelativePath(assetname);
}

void LuaBehaviour::BindInstance(LuaTable& instance)
{
    ScriptedObject::BindInstance(instance);
    luaOnEnable = instance.Get<Handler>("OnEnable");
    luaOnDisable = instance.Get<Handler>("OnDisable");
    LuaBehaviourMessageBase::AddAllFor(*this);
}

void LuaBehaviour::AnimationCallback(std::string_view luaMethod)
{
    // Without an instance there is no table to look in, so the event is dropped.
    if (const Ref<LuaTable> instance = GetTable())
        Forward(instance->Get<Handler>(luaMethod));
}
