#include "shell/glue/update_helper.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

void UpdateHelper::Describe(Registry& types)
{
    types.Class<UpdateHelper, Component>("UpdateHelper")
        .Event("OnUpdate", &UpdateHelper::OnUpdate)
        .Event("OnFixedUpdate", &UpdateHelper::OnFixedUpdate)
        .Event("OnLateUpdate", &UpdateHelper::OnLateUpdate)
        .Field("EnableUpdate", &UpdateHelper::EnableUpdate)
        .Field("EnableFixedUpdate", &UpdateHelper::EnableFixedUpdate)
        .Field("EnableLateUpdate", &UpdateHelper::EnableLateUpdate);
}

void UpdateHelper::OnFrame()
{
    if (EnableUpdate)
        OnUpdate(this, Time::DeltaTime());
}

void UpdateHelper::OnPhysicsStep()
{
    if (EnableFixedUpdate)
        OnFixedUpdate(this, Time::FixedDeltaTime);
}

void UpdateHelper::OnLateFrame()
{
    if (EnableLateUpdate)
        OnLateUpdate(this, Time::DeltaTime());
}
