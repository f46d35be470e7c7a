#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// Turns the finish call of a tween that a scene has set up into an event that scripts can listen to.
class TweenerEventDelegate final : public Component
{
public:
    static void Describe(Registry& types);

    using EventTweenerNormal = Event<bool(Ref<SceneObject> sender)>;

    void OnPlayedFinished(const Ref<SceneObject>& var) { OnTweenerFinished(var); }

    EventTweenerNormal OnTweenerFinished;
};
