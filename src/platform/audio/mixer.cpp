#include "platform/audio/mixer.h"

#include "platform/base/errors.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <system_error>

namespace
{
constexpr int Channels = 2;

// No effect slot is ever made, so voices need no sends to one: the library keeps 256 voices from the start, and each
// send would add 3 KB to every one of them.
constexpr ALCint NoSends[] = {ALC_MAX_AUXILIARY_SENDS, 0};
} // namespace

/// An OpenAL device whose context is the current one.
class Mixer::Device
{
public:
    /// Null when there is no sound device.
    static std::unique_ptr<Device> Speakers()
    {
        constexpr ALCint Attributes[][2] = {{NoSends[0], NoSends[1]}, {}};
        return Start(alcOpenDevice(nullptr), Attributes[0], false);
    }

    /// For a run with a window: the speakers, else memory, else null.
    static std::unique_ptr<Device> SpeakersOrMemory()
    {
        if (std::unique_ptr<Device> speakers = Speakers())
            return speakers;
        try
        {
            return Memory();
        }
        catch (const IoError&)
        {
            return nullptr; // To fail where a device is wanted.
        }
    }

    static std::unique_ptr<Device> Memory()
    {
        constexpr ALCint Format[][2] = {{ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT},
                                        {ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT},
                                        {ALC_FREQUENCY, Frequency},
                                        {NoSends[0], NoSends[1]},
                                        {}};
        std::unique_ptr<Device> device = Start(alcLoopbackOpenDeviceSOFT(nullptr), Format[0], true);
        if (!device)
            throw IoError("The sound mixer could not start");
        return device;
    }

    ~Device()
    {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(handle);
    }

    ALCdevice* const handle;
    ALCcontext* const context;
    const bool inMemory;

private:
    Device(ALCdevice* handle, ALCcontext* context, bool inMemory) : handle(handle), context(context), inMemory(inMemory)
    {
        alcMakeContextCurrent(context);
    }

    static std::unique_ptr<Device> Start(ALCdevice* handle, const ALCint* format, bool inMemory)
    {
        if (!handle)
            return nullptr;
        if (ALCcontext* context = alcCreateContext(handle, format))
            return std::unique_ptr<Device>(new Device(handle, context, inMemory));
        alcCloseDevice(handle);
        return nullptr;
    }
};

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

void Mixer::OpenAhead()
{
    // Only OpenAL is touched there, and nothing else touches OpenAL until `Open` has waited for it.
    if (device || opening || Engine::Current().Options().headless)
        return;
    try
    {
        opening.emplace([](std::stop_token) { return Device::SpeakersOrMemory(); });
    }
    catch (const std::system_error&)
    {
        // Then `Open` opens it itself.
    }
}

void Mixer::Open()
{
    if (device)
        return;

    // A headless engine has told the library to probe no sound server, which would leave files in the user's folders.
    Engine& engine = Engine::Current();
    if (opening)
        device = std::exchange(opening, std::nullopt)->Take();
    else if (!engine.Options().headless)
        device = Device::Speakers();
    if (!engine.Options().headless && (!device || device->inMemory))
        Log::Warning("There is no sound device; the app runs silently.");
    if (!device)
        device = Device::Memory();

    if (device->inMemory)
        everyFrame = engine.On(Stage::Present).Subscribe([this] { MixFrame(); });
    ApplyVolume();
}

void Mixer::SetVolume(float value)
{
    volume = AsVolume(value);
    ApplyVolume();
}

void Mixer::CountListeners(int change)
{
    listeners += change;
    ApplyVolume();
}

void Mixer::ApplyVolume()
{
    if (device)
        alListenerf(AL_GAIN, listeners > 0 ? volume : 0);
}

void Mixer::MixFrame()
{
    samplesDue += double{Time::UnscaledDeltaTime()} * Frequency;
    const int count = static_cast<int>(samplesDue);
    samplesDue -= count;

    samples.resize(count * Channels);
    if (count > 0)
        alcRenderSamplesSOFT(device->handle, samples.data(), count);
}
