#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// Eases its object toward a local position, on unscaled time, and disables itself on arrival. The clip region of the
/// object's panel stays in place, so this scrolls.
class PanelSpring final : public Component
{
public:
    static void Describe(Registry& types);

    /// Aims the object's spring, adding one if it has none, and clears its `OnFinished`.
    static Ref<PanelSpring> Begin(SceneObject& object, Vector3 target, float strength);

    static bool IsRunningOn(const SceneObject& object);
    static void StopOn(SceneObject& object);

    Vector3 target;
    float strength = 10; ///< In one second, the distance left shrinks by e to this power.
    Event<void()> OnFinished;

private:
    void OnFrame() override;
};
