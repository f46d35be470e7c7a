#pragma once

#include "platform/base/event.h"
#include "platform/scene/component.h"

/// Gives scripts the engine's repeating calls as events, each with its own switch. The handlers' answers are not used.
class UpdateHelper final : public Component
{
public:
    static void Describe(Registry& types);

    using EventUpdate = Event<bool(Ref<UpdateHelper> sender, float delta)>;

    EventUpdate OnUpdate, OnFixedUpdate, OnLateUpdate;
    bool EnableUpdate = true;
    bool EnableFixedUpdate = false;
    bool EnableLateUpdate = false;

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnLateFrame() override;
};
