#include "shell/scripting/lua_behaviour_main.h"

#include "packs/loading/resources_manager.h"
#include "platform/reflect/registry.h"
#include "shell/scripting/lunet_manager_main.h"

void LuaBehaviourMain::Describe(Registry& types)
{
    // The Java side's message is accepted, but is the application object's to handle.
    types.Class<LuaBehaviourMain, ScriptedObject>("LuaBehaviourMain")
        .Method("Native_Callback", [](LuaBehaviourMain&, std::string_view) {});
}

Ref<LuaHost> LuaBehaviourMain::Host() const
{
    return LunetManagerMain::Instance();
}

Ref<EngineObject> LuaBehaviourMain::LoadScriptAsset(const std::string& assetname) const
{
    return ResourcesManager::LoadMainAppResource(assetname);
}
