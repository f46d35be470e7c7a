#pragma once

#include "platform/animation/particle_system.h"

/// Runs a particle system and its children on real time, so that they go on while the game is paused.
class ParticleAnimator final : public Component
{
public:
    static void Describe(Registry& types);

    /// Restarts them. Nothing without a particle system.
    void Play();

    Ref<ParticleSystem> mParticle; ///< By default the object's own.

private:
    void OnCreate() override;
    void OnFrame() override;

    double mLastTime = 0;
    bool mPlay = false;
};
