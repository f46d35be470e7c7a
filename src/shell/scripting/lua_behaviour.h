#pragma once

#include "shell/scripting/scripted_object.h"

/// A scripted object of the current sub-game. It also hears when it is enabled or disabled, and of its contacts.
class LuaBehaviour final : public ScriptedObject
{
public:
    static void Describe(Registry& types);

    /// The target of animation events: calls the instance's function of that name, if it has one.
    void AnimationCallback(std::string_view luaMethod);

private:
    Ref<LuaHost> Host() const override;
    Ref<EngineObject> LoadScriptAsset(const std::string& assetname) const override;
    void BindInstance(LuaTable& instance) override;

    void OnEnable() override { Forward(luaOnEnable); }
    void OnDisable() override { Forward(luaOnDisable); }

    Handler luaOnEnable, luaOnDisable;
};
