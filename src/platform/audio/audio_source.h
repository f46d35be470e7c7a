#pragma once

#include "platform/audio/voice.h"
#include "platform/scene/component.h"

#include <list>
#include <optional>

/// Plays its clip, and any number of one-shots beside it, in real time. It plays only while it is active and enabled.
class AudioSource final : public Component
{
public:
    static void Describe(Registry& types);

    const Ref<AudioClip>& Clip() const { return clip; }

    /// Another clip ends the one that is playing.
    void SetClip(const Ref<AudioClip>& value);

    bool Loop() const { return loop; }
    void SetLoop(bool value);

    /// From 0 to 1. One-shots have their own.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Also silences the one-shots. Muted sounds go on.
    bool Mute() const { return mute; }
    void SetMute(bool value);

    /// Goes on after a pause; otherwise starts the clip from its beginning.
    void Play();

    /// Starts the clip from its beginning after some real seconds.
    void PlayDelayed(float seconds);

    void PlayOneShot(const Ref<AudioClip>& shot, float shotVolume = 1);

    /// Both also act on the one-shots that are under way.
    void Pause();
    void Stop();

    /// Whether its own clip is playing, or waiting out a delay.
    bool IsPlaying() const { return voice && !paused && !voice->IsFinished(); }

    bool playOnCreate = true; ///< And whenever it is enabled again.

private:
    struct OneShot
    {
        OneShot(AudioClip& clip, float volume) : voice(clip), volume(volume) {}

        Voice voice;
        float volume;
    };

    void OnEnable() override;
    void OnDisable() override { Stop(); }
    void OnFrame() override;

    void ApplySettings();
    void Resume();

    Ref<AudioClip> clip;
    bool loop = false, mute = false;
    float volume = 1;

    std::optional<Voice> voice;
    float delay = 0; ///< What is left of it.
    bool paused = false;
    std::list<OneShot> oneShots;
};
