#pragma once

#include "platform/audio/audio_clip.h"

#include <string>

enum class SoundFormat
{
    Wav,
    Ogg,
};

/// The file of a steady tone at half of the full level.
std::string ToneFile(float seconds, SoundFormat format = SoundFormat::Wav, int channels = 1);
Ref<AudioClip> Tone(float seconds);

/// The highest level in the later half of what the last frame mixed; in the earlier half a change is still fading in.
float Loudness();
