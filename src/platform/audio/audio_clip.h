#pragma once

#include "platform/assets/asset.h"
#include "platform/audio/sound_files.h"

#include <memory>

class SoundBuffer;

/// What a ".wav" or ".ogg" asset loads as. Destroying it ends the sounds that play it.
class AudioClip final : public Asset
{
public:
    static void Describe(Registry& types);

    explicit AudioClip(Sound sound);

    float Length() const { return length; } ///< In seconds.
    int Channels() const { return sound.channels; }
    int Frequency() const { return sound.frequency; }

    /// The samples move to the mixer when they are first asked for.
    std::shared_ptr<SoundBuffer> InMixer();

private:
    void OnDestroy() override;

    Sound sound;
    float length;
    std::shared_ptr<SoundBuffer> buffer;
};
