#pragma once

#include "platform/audio/audio_clip.h"

/// A clip's samples inside the mixer.
class SoundBuffer
{
public:
    explicit SoundBuffer(const Sound& sound);
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;

private:
    friend class Voice;

    unsigned id = 0;
};

/// One playing of a clip, which begins at `Play` and is cut off by the destructor. When the mixer has no voice left, a
/// new one is finished from the start.
class Voice
{
public:
    explicit Voice(AudioClip& clip);
    ~Voice();
    Voice(const Voice&) = delete;

    /// Starts it, or goes on after a pause. Nothing for one that is playing or has finished.
    void Play();
    void Pause();

    void SetVolume(float volume);
    void SetLooping(bool looping);

    bool IsFinished() const;

private:
    int PlayState() const;

    Ref<AudioClip> clip;
    std::shared_ptr<SoundBuffer> buffer; ///< A buffer cannot go while a voice uses it, though its clip can.
    unsigned id = 0;
};
