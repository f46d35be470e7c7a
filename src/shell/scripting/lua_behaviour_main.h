#pragma once

#include "shell/scripting/scripted_object.h"

/// A scripted object of the main app.
class LuaBehaviourMain final : public ScriptedObject
{
public:
    static void Describe(Registry& types);

private:
    Ref<LuaHost> Host() const override;
    Ref<EngineObject> LoadScriptAsset(const std::string& assetname) const override;
};
