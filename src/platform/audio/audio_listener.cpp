/*
 * Passes volume and listener changes to the one mixer, so the volume belongs to no single
 * listener.
 */
#include "platform/audio/audio_listener.h"

#include "platform/audio/mixer.h"
#include "platform/reflect/registry.h"

void AudioListener::Describe(Registry& types)
{
    types.Class<AudioListener, Component>("AudioListener").StaticProperty("volume", &Volume, &SetVolume);
}

float AudioListener::Volume()
{
    return State<Mixer>().Volume();
}

void AudioListener::SetVolume(float value)
{
    State<Mixer>().SetVolume(value);
}

void AudioListener::OnEnable()
{
    State<Mixer>().CountListeners(+1);
}

// Must balance `OnEnable`, or the mixer's count would no longer match the enabled listeners.
void AudioListener::OnDisable()
{
    State<Mixer>().CountListeners(-1);
}
