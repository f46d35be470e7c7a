/*
 * Drives one voice for the source's own clip and a list of voices for one-shots. Starting the clip
 * makes a new voice, applies the settings, then plays it or leaves it to `OnFrame` to play once
 * the delay has run out. `OnFrame` also drops finished voices, and disabling the source drops them
 * all.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/mixer.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

void AudioSource::Describe(Registry& types)
{
    types.Class<AudioSource, Component>("AudioSource")
        .Internal("heldClip", &AudioSource::clip)
        .Property("clip", &AudioSource::Clip, &AudioSource::SetClip)
        .Saved()
        .Property("loop", &AudioSource::Loop, &AudioSource::SetLoop)
        .Saved()
        .Property("volume", &AudioSource::Volume, &AudioSource::SetVolume)
        .Saved()
        .Property("mute", &AudioSource::Mute, &AudioSource::SetMute)
        .Saved()
        .Field("playOnCreate", &AudioSource::playOnCreate)
        .Property("isPlaying", &AudioSource::IsPlaying)
        .Method("Play", &AudioSource::Play)
        .Method("PlayDelayed", &AudioSource::PlayDelayed)
        .Method("PlayOneShot", &AudioSource::PlayOneShot)
        .Defaults(1.0f)
        .Method("Pause", &AudioSource::Pause)
        .Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetClip(const Ref<AudioClip>& value)
{
    // Setting the same clip again leaves its voice playing.
    if (clip != value)
        voice.reset();
    clip = value;
}

void AudioSource::SetLoop(bool value)
{
    loop = value;
    ApplySettings();
}

void AudioSource::SetVolume(float value)
{
    volume = AsVolume(value);
    ApplySettings();
}

void AudioSource::SetMute(bool value)
{
    mute = value;
    ApplySettings();
}

void AudioSource::Play()
{
    // A paused voice goes on, or goes on waiting out its delay; after `Stop` there is no voice, so
    // the clip starts anew.
    if (paused && voice && !voice->IsFinished())
        Resume();
    else
        PlayDelayed(0);
}

void AudioSource::PlayDelayed(float seconds)
{
    RequireAlive();
    voice.reset();
    if (clip && IsActiveAndEnabled())
        voice.emplace(*clip);

    // Negative numbers and NaN become 0, which lets `Resume` play at once.
    delay = seconds > 0 ? seconds : 0;
    // Comes before `Resume`, so that the new voice does not begin at the wrong volume. `Resume`
    // also sets paused one-shots going again.
    ApplySettings();
    Resume();
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& shot, float shotVolume)
{
    RequireAlive();
    if (!shot || !IsActiveAndEnabled())
        return;

    oneShots.emplace_back(*shot, AsVolume(shotVolume));
    ApplySettings();
    // `paused` is left as it is, so a shot fired during a pause is heard while the earlier sounds
    // stay paused.
    oneShots.back().voice.Play();
}

void AudioSource::Pause()
{
    paused = true;
    if (voice)
        voice->Pause();
    for (OneShot& shot : oneShots)
        shot.voice.Pause();
}

void AudioSource::Stop()
{
    voice.reset();
    oneShots.clear();
}

void AudioSource::OnEnable()
{
    if (playOnCreate)
        Play();
}

void AudioSource::OnFrame()
{
    oneShots.remove_if([](const OneShot& shot) { return shot.voice.IsFinished(); });
    // A voice still waiting out its delay has never played, so it does not count as finished.
    if (voice && voice->IsFinished())
        voice.reset();

    if (voice && !paused && delay > 0)
    {
        // With a delay of 0.05 and frames of 0.02 seconds, the third frame brings it to -0.01 and
        // plays the voice; later frames then skip this block.
        delay -= Time::UnscaledDeltaTime();
        if (delay <= 0)
            voice->Play();
    }
}

void AudioSource::ApplySettings()
{
    if (voice)
    {
        voice->SetLooping(loop);
        voice->SetVolume(mute ? 0 : volume);
    }
    for (OneShot& shot : oneShots)
        shot.voice.SetVolume(mute ? 0 : shot.volume);
}

void AudioSource::Resume()
{
    paused = false;
    if (voice && delay <= 0)
        voice->Play();
    for (OneShot& shot : oneShots)
        shot.voice.Play();
}
