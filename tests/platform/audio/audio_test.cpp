/*
 * Plays generated tones through sources and a listener and judges the outcome by the loudness of
 * the output and by IsPlaying. Sound moves on as the tests step the engine, so lengths and delays
 * are checked by stepping to just before and just after the moment in question. Decoding is also
 * tried directly, on broken bytes and on two threads at once. The last test runs in a process of
 * its own, where no sound device can be opened.
 */
#include "platform/assets/resources.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/scene/clock.h"
#include "support/engine_test.h"
#include "support/sounds.h"

#include <atomic>
#include <thread>

namespace
{
class Audio : public EngineTest
{
protected:
    // Puts a listener on the same object, so what the source plays can be heard without further
    // setup.
    Ref<AudioSource> AddSource(const Ref<AudioClip>& clip)
    {
        const Ref<SceneObject> object = SceneObject::Create();
        object->AddComponent<AudioListener>();
        const Ref<AudioSource> source = object->AddComponent<AudioSource>();
        source->SetClip(clip);
        return source;
    }

    // Steps before measuring, so that a change just made has reached the samples.
    float Heard()
    {
        Step(2);
        return Loudness();
    }
};

TEST_F(Audio, PlaysWavAndOggAndRefusesWhatIsNoSound)
{
    AddBuiltIn("Mono.wav", ToneFile(0.5f));
    AddBuiltIn("Stereo.ogg", ToneFile(0.5f, SoundFormat::Ogg, 2));
    for (const char* name : {"Mono", "Stereo"})
    {
        SCOPED_TRACE(name);
        const Ref<AudioSource> source = AddSource(Resources::Load<AudioClip>(name));
        EXPECT_NEAR(source->Clip()->Length(), 0.5f, 0.01f);
        source->Play();
        // 0.4 of the 0.5 seconds have passed here, so the sound still plays; the next 0.2 take it
        // past its end.
        StepSeconds(0.4f);
        EXPECT_TRUE(source->IsPlaying());
        EXPECT_GT(Loudness(), 0.2f);
        StepSeconds(0.2f);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(Loudness(), 0);
    }

    // In turn: nothing at all, a WAV header that claims 2147483647 bytes and has hardly any, a
    // sound of no length, an Ogg file cut after 20 bytes, and three channels.
    for (const std::string& broken : {std::string(), std::string("RIFF\xff\xff\xff\x7fWAVEfmt "), ToneFile(0),
                                      ToneFile(1, SoundFormat::Ogg).substr(0, 20), ToneFile(1, SoundFormat::Wav, 3)})
        EXPECT_THROW(DecodeSound(broken), FormatError);
}

TEST(Sounds, ABrokenOneTellsItsOwnFaultWhileOthersAreDecodedBeside)
{
    const auto failure = [](const std::string& bytes) {
        try
        {
            DecodeSound(bytes);
            return std::string("decoded");
        }
        catch (const FormatError& error)
        {
            return std::string(error.what());
        }
    };
    const std::string broken = "RIFF", alone = failure(broken);
    // Comes before the thread starts, because a failed ASSERT returns at once, and destroying a
    // thread that was not joined ends the process.
    ASSERT_THAT(alone, testing::HasSubstr("not recognised"));

    // As at a start, whose workers decode the sounds of the last one.
    std::atomic<bool> done = false;
    std::thread worker([&] {
        // Three channels fail for a different reason than "RIFF" does. If the threads shared the
        // text of the last fault, this one would turn up in the messages below.
        for (const std::string tone = ToneFile(0.01f, SoundFormat::Wav, 3); !done;)
            failure(tone);
    });
    int others = 0;
    std::string other;
    for (int i = 0; i < 2000; ++i)
        if (std::string text = failure(broken); text != alone)
            ++others, other = std::move(text);
    // The worker loops until this is set, so joining first would never return.
    done = true;
    worker.join();
    EXPECT_EQ(others, 0) << other;
}

TEST_F(Audio, EveryVolumeAndMuteReachesTheSamples)
{
    const Ref<AudioSource> source = AddSource(Tone(0.2f));
    // The tone lasts 0.2 seconds and would be over before the first measurement.
    source->SetLoop(true);
    source->Play();
    StepSeconds(0.5f);
    const float full = Loudness();
    ASSERT_GT(full, 0.2f);

    source->SetVolume(0.5f);
    EXPECT_NEAR(Heard(), full / 2, 0.01f);
    AudioListener::SetVolume(0.5f);
    // The volumes multiply: half from the source times half from the listener leaves a quarter.
    EXPECT_NEAR(Heard(), full / 4, 0.01f);
    source->SetMute(true);
    EXPECT_EQ(Heard(), 0);
    EXPECT_TRUE(source->IsPlaying());

    // With the mute lifted, the silence below can only come from the disabled listener.
    source->SetMute(false);
    source->GetComponent<AudioListener>()->SetEnabled(false);
    EXPECT_EQ(Heard(), 0);
}

TEST_F(Audio, ADelayCountsAsPlayingAndAPauseKeepsThePlace)
{
    // Game time stands still throughout, so the delay and the sound must run on without it.
    Time::SetScale(0);
    const Ref<AudioSource> source = AddSource(Tone(0.5f));
    source->PlayDelayed(0.5f);
    Step(20);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Loudness(), 0);

    // Pauses once within the delay and once within the sound. Steps spent paused do not count: it
    // is heard after 20 + 15 = 35 counted steps and again after 50, and is over after 65.
    for (const char* phase : {"waiting", "sounding"})
    {
        SCOPED_TRACE(phase);
        source->Pause();
        Step(60);
        EXPECT_FALSE(source->IsPlaying());
        EXPECT_EQ(Loudness(), 0);
        source->Play();
        Step(15);
        EXPECT_GT(Loudness(), 0.2f);
    }
    Step(15);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Audio, SoundsEndWithTheirClipOrSourceAndTooManyDoNoHarm)
{
    const Ref<AudioSource> source = AddSource(Tone(5));
    source->Play();
    Destroy(source->Clip());
    Step();
    EXPECT_EQ(Heard(), 0);

    const Ref<AudioClip> clip = Tone(5);
    // One of these has 0.002 of the full volume and all 300 together 0.6, so more than 0.1 is
    // heard only if a good many sound at once.
    for (int i = 0; i < 300; ++i)
        source->PlayOneShot(clip, 0.002f);
    EXPECT_GT(Heard(), 0.1f);
    // Switching the object off ends its sounds, and switching it on again does not bring them
    // back.
    source->Owner().SetActive(false);
    source->Owner().SetActive(true);
    EXPECT_EQ(Heard(), 0);

    source->PlayOneShot(clip);
    EXPECT_GT(Heard(), 0.2f);
}

using AudioDeathTest = Audio;

// The library reads its choice of drivers once per process.
TEST_F(AudioDeathTest, WithoutADeviceSoundsPassSilentlyAfterOneWarning)
{
    // This style starts the test program anew for the child, so the sound library there has not
    // yet read its drivers when the variable is set.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto play = [&] {
        setenv("ALSOFT_DRIVERS", "wave", true); // Opens nothing unless it is given a file.
        options.headless = false;
        Restart();
        const Ref<AudioSource> source = AddSource(Tone(0.1f));
        source->Play();
        source->PlayOneShot(Tone(0.1f));
        const bool started = source->IsPlaying();
        StepSeconds(0.2f);
        // Two sounds were played, and there must still be a single warning.
        const bool passed = started && !source->IsPlaying() && Logged(LogType::Warning).size() == 1;
        Shutdown();
        // _Exit runs no destructors, so the folder has to be removed by hand.
        RemoveFolder(folder.Path());
        std::_Exit(passed ? 0 : 1);
    };
    EXPECT_EXIT(play(), testing::ExitedWithCode(0), "");
}
} // namespace
