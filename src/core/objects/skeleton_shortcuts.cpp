/*
 * Starts a skeleton animation by name on an object and offers this to scripts.
 */
#include "core/objects/skeleton_shortcuts.h"

#include "platform/reflect/registry.h"
#include "platform/skeleton/animated_skeleton.h"

void GameUtils::PlayAnimation(SceneObject& obj, const std::string& name, bool loop, int trackIndex, bool stop)
{
    const Ref<AnimatedSkeleton> character = obj.GetComponent<AnimatedSkeleton>();
    // The name alone decides, so asking for the running animation with another `loop` or
    // `trackIndex` changes nothing.
    if (!character || character->AnimationName() == name)
        return;

    if (stop)
    {
        character->GetSkeleton().ResetPose();
        character->ClearTracks();
    }
    character->Play(name, loop, trackIndex);
}

void DescribeSkeletonShortcuts(Registry& types)
{
    types.Statics("GameUtils").Static("PlayAnimation", &GameUtils::PlayAnimation);
}
