#pragma once

#include "platform/scene/scene_object.h"

namespace GameUtils
{
/// On the object's `AnimatedSkeleton`, if it has one and `name` is not what its track 0 plays already. `stop` first
/// goes back to the setup pose and clears every track.
void PlayAnimation(SceneObject& obj, const std::string& name, bool loop, int trackIndex, bool stop);
} // namespace GameUtils

void DescribeSkeletonShortcuts(Registry& types);
