#include "platform/animation/animation_types.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/particle_system.h"
#include "platform/assets/asset_loaders.h"

void DescribeAnimationTypes(Registry& types)
{
    AnimationClip::Describe(types);
    ClipState::Describe(types);
    ClipPlayer::Describe(types);
    Animator::Describe(types);
    ParticleSystem::Describe(types);
    AddAssetLoader(".clip", TypeOf<AnimationClip>(), LoadJsonAsset<AnimationClip>);
}
