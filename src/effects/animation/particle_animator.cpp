/*
 * Steps a particle system by hand, each frame by the real time since the last step. `Play`
 * restarts it and sets the time to count from; until then frames do nothing.
 */
#include "effects/animation/particle_animator.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/scene_object.h"

void ParticleAnimator::Describe(Registry& types)
{
    types.Class<ParticleAnimator, Component>("ParticleAnimator")
        .Field("mParticle", &ParticleAnimator::mParticle)
        .Method("Play", &ParticleAnimator::Play);
}

void ParticleAnimator::Play()
{
    if (!mParticle)
        return;

    mLastTime = Time::RealtimeSinceStartup();
    mParticle->Simulate(0.01f, true, true);
    mPlay = true;
}

void ParticleAnimator::OnCreate()
{
    if (!mParticle)
        mParticle = GetComponent<ParticleSystem>();
}

void ParticleAnimator::OnFrame()
{
    if (!mParticle || !mPlay)
        return;

    const double now = Time::RealtimeSinceStartup();
    // `std::exchange` yields the old time and stores the new one: from 10.00 to 10.02 it simulates
    // 0.02 seconds.
    mParticle->Simulate(static_cast<float>(now - std::exchange(mLastTime, now)), true, false);
}
