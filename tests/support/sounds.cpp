/*
 * Makes test tones by writing real sound files and decoding them again, and measures the peak of
 * what the mixer last produced.
 */
#include "support/sounds.h"

#include "platform/audio/mixer.h"
#include "platform/base/files.h"
#include "platform/base/state.h"
#include "support/temporary_folder.h"

#include <sndfile.h>

#include <cmath>

std::string ToneFile(float seconds, SoundFormat format, int channels)
{
    constexpr int Frequency = 22'050;
    std::vector<float> samples;
    // Each step adds the same sample once per channel, so the channels stay interleaved and equal.
    for (int i = 0; i < seconds * Frequency; ++i)
        samples.insert(samples.end(), channels, std::sin(i / 8.0f) / 2);

    const TemporaryFolder folder;
    SF_INFO info{.samplerate = Frequency,
                 .channels = channels,
                 .format =
                     format == SoundFormat::Wav ? SF_FORMAT_WAV | SF_FORMAT_PCM_16 : SF_FORMAT_OGG | SF_FORMAT_VORBIS};
    SNDFILE* const file = sf_open((folder / "tone").c_str(), SFM_WRITE, &info);
    sf_write_float(file, samples.data(), std::ssize(samples));
    // Closing completes the file, so it must come before the read. The folder goes away on return,
    // when the bytes are already in memory.
    sf_close(file);
    return ReadFile(folder / "tone");
}

Ref<AudioClip> Tone(float seconds)
{
    return New<AudioClip>(DecodeSound(ToneFile(seconds)));
}

float Loudness()
{
    const std::span<const float> samples = State<Mixer>().LastSamples();
    float peak = 0;
    for (float sample : samples.last(samples.size() / 2))
        peak = std::max(peak, std::abs(sample));
    return peak;
}
