/*
 * Wraps OpenAL buffers and sources: a buffer holds a clip's samples, and each voice is one source
 * that plays them.
 */
#include "platform/audio/voice.h"

#include "platform/audio/mixer.h"
#include "platform/base/state.h"

#include <AL/alext.h>

SoundBuffer::SoundBuffer(const Sound& sound)
{
    // OpenAL calls need a current context, which this provides before the first of them.
    State<Mixer>().Open();
    alGenBuffers(1, &id);
    alBufferData(id, sound.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, sound.samples.data(),
                 static_cast<ALsizei>(std::span(sound.samples).size_bytes()), sound.frequency);
}

SoundBuffer::~SoundBuffer()
{
    alDeleteBuffers(1, &id);
}

Voice::Voice(AudioClip& clip) : clip(clip), buffer(clip.InMixer())
{
    // After a failure the id stays 0, and OpenAL passes over every call that names it.
    alGenSources(1, &id);
    alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer->id));
    alSourcei(id, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
}

Voice::~Voice()
{
    // The source goes before the `buffer` member lets go, as OpenAL refuses to delete a buffer
    // still attached to a source.
    alDeleteSources(1, &id);
}

void Voice::Play()
{
    // OpenAL would restart a playing or stopped source from its beginning.
    if (const int state = PlayState(); state == AL_INITIAL || state == AL_PAUSED)
        alSourcePlay(id);
}

void Voice::Pause()
{
    alSourcePause(id);
}

void Voice::SetVolume(float volume)
{
    alSourcef(id, AL_GAIN, volume);
}

void Voice::SetLooping(bool looping)
{
    alSourcei(id, AL_LOOPING, looping);
}

bool Voice::IsFinished() const
{
    return !clip || PlayState() == AL_STOPPED;
}

int Voice::PlayState() const
{
    // Keeps this value when the id is 0 and the query fails, so such a voice counts as finished.
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    return state;
}
