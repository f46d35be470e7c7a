#pragma once

#include "platform/lua/lua_environment.h"
#include "platform/scene/component.h"

/// Calls an environment's globals "Update", "LateUpdate" and "FixedUpdate". One that fails is logged and is called
/// again next time.
class LuaUpdater final : public Component
{
public:
    static void Describe(Registry& types);

    /// Takes the three as they are now; later assignments to those globals are not seen.
    void Restart(LuaEnvironment& environment);
    void OnDispose();

private:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    Callback<void(float deltaTime, float unscaledDeltaTime)> luaUpdate;
    Callback<void()> luaLateUpdate;
    Callback<void(float fixedDeltaTime)> luaFixedUpdate;
};
