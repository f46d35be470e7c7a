#pragma once

#include "platform/scene/scene_object.h"

namespace GameUtils
{
/// Starts or stops the object's particle system, if it has one. A paused system is started, but not stopped.
void VisibleParticleSystem(const Ref<SceneObject>& go, bool b);
void VisibleParticleSystem(const Ref<SceneObject>& parent, std::string_view path, bool b);
} // namespace GameUtils

void DescribeParticleSwitches(Registry& types);
