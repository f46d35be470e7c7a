#pragma once

#include "platform/base/background_job.h"
#include "platform/base/event.h"

#include <memory>
#include <optional>
#include <span>

/// Where all sound goes: `State<Mixer>()`. A headless run, and one that finds no sound device, mixes into memory in
/// step with the frames, so that sounds last as long as they would aloud.
class Mixer
{
public:
    /// Of what is mixed into memory.
    static constexpr int Frequency = 48'000;

    Mixer();
    ~Mixer();

    /// The device stays closed until there is something to play.
    void Open();

    /// Begins to open the sound device on a worker, so that `Open` finds it ready; nothing in a headless run. What
    /// `Open` logs, it logs as ever.
    void OpenAhead();

    /// From 0 to 1.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Nothing is heard while there is no listener.
    void CountListeners(int change);

    /// What the last frame mixed into memory, left and right in turn.
    std::span<const float> LastSamples() const { return samples; }

private:
    class Device;

    void ApplyVolume();
    void MixFrame();

    std::unique_ptr<Device> device;
    std::optional<BackgroundJob<std::unique_ptr<Device>>> opening; ///< By `OpenAhead`, until `Open` takes it.
    float volume = 1;
    int listeners = 0;
    double samplesDue = 0; ///< Per channel; what is left of it is less than one.
    std::vector<float> samples;
    Subscription everyFrame;
};

/// Any number, NaN included, as a volume from 0 to 1.
inline float AsVolume(float value)
{
    return value > 0 ? std::min(value, 1.0f) : 0;
}
