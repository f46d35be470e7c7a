/*
 * Switches an object's particle system on or off, for the object itself or for one found by path,
 * and registers both forms for scripts.
 */
#include "core/objects/particle_switches.h"

#include "core/objects/object_search.h"
#include "platform/animation/particle_system.h"
#include "platform/reflect/registry.h"

void GameUtils::VisibleParticleSystem(const Ref<SceneObject>& go, bool b)
{
    const Ref<ParticleSystem> particles = FindComponent<ParticleSystem>(go);
    // Repeating a call is harmless: a system that already plays is not started again.
    if (!particles || particles->IsPlaying() == b)
        return;
    b ? particles->Play() : particles->Stop();
}

void GameUtils::VisibleParticleSystem(const Ref<SceneObject>& parent, std::string_view path, bool b)
{
    // A path that leads nowhere gives null, which the other overload ignores.
    VisibleParticleSystem(FindGameObjectByName(parent, path), b);
}

void DescribeParticleSwitches(Registry& types)
{
    using Target = const Ref<SceneObject>&;
    types.Statics("GameUtils")
        .Static("VisibleParticleSystem", Overload<Target, bool>(&GameUtils::VisibleParticleSystem))
        .Static("VisibleParticleSystem", Overload<Target, std::string_view, bool>(&GameUtils::VisibleParticleSystem));
}
