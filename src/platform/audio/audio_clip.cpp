/*
 * Keeps decoded samples until the first request from `InMixer`, then hands them to one buffer that
 * later calls share.
 */
#include "platform/audio/audio_clip.h"

#include "platform/audio/voice.h"
#include "platform/reflect/registry.h"

void AudioClip::Describe(Registry& types)
{
    types.Class<AudioClip, Asset>("AudioClip")
        .Property("length", &AudioClip::Length)
        .Property("channels", &AudioClip::Channels)
        .Property("frequency", &AudioClip::Frequency);
}

// Worked out now because the samples leave later: 96,000 samples in 2 channels at 48,000 Hz give 1
// second.
AudioClip::AudioClip(Sound decoded)
    : sound(std::move(decoded)), length(static_cast<float>(sound.samples.size()) / sound.channels / sound.frequency)
{}

std::shared_ptr<SoundBuffer> AudioClip::InMixer()
{
    RequireAlive();
    if (!buffer)
    {
        buffer = std::make_shared<SoundBuffer>(sound);
        // Channels and frequency stay for the properties.
        sound.samples = std::vector<std::int16_t>();
    }
    return buffer;
}

void AudioClip::OnDestroy()
{
    sound.samples = std::vector<std::int16_t>();
    buffer.reset();
}
