/*
 * Checks that files loaded in one run are decoded ahead by worker threads in the next, and that
 * loaders get the same results and errors as without that help. An engine that ends leaves a list
 * in its temporary cache folder; Begin sets the workers on that list, and Taken() tells how many
 * of their results loaders have used. A test therefore needs one run to fill the list, or writes
 * the list itself, and a later run to profit from it.
 */
#include "platform/assets/start_up_files.h"

#include "platform/assets/pack.h"
#include "platform/assets/resources.h"
#include "platform/assets/scene_loading.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/render/image_files.h"
#include "platform/render/sprite.h"
#include "support/engine_test.h"
#include "support/pixels.h"
#include "support/sounds.h"

#include <atomic>
#include <thread>

namespace
{
/// A file that takes a worker long to decode, until the test lets it end.
struct Long
{};

// Shared between the worker and the test: the worker sets the first and last, the test sets the
// middle one. The last tells whether the decoder ended by release or by running out of patience.
std::atomic<bool> longBegun, longReleased, longEndedReleased;

// Waits 500 times 10 ms, about five seconds, so that a test that never releases it fails instead
// of hanging.
Long DecodeLong(std::string_view /*bytes*/)
{
    longBegun = true;
    for (int wait = 0; wait < 500 && !longReleased; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    longEndedReleased = longReleased.load();
    return {};
}

// Keeps one pack open across calls and restarts the engine between runs.
class StartUp : public EngineTest
{
protected:
    /// Ends the engine, which lists what it loaded, and starts the next run as a player does, once its workers are
    /// done.
    void StartAgain()
    {
        pack = nullptr;
        Restart();
        State<StartUpFiles>().Begin();
        // Without this wait, whether a file counts as taken would depend on how far the workers
        // had got.
        State<StartUpFiles>().AwaitWorkers();
    }

    // Only replaces the file. A pack that is already open is still handed out by OpenPack until
    // "pack" is empty.
    void WritePack(const std::map<std::string, std::string>& files) { WriteFile(folder / "pack", BuildPack(files)); }

    Ref<Pack> OpenPack()
    {
        if (!pack)
            pack = New<Pack>(folder / "pack");
        return pack;
    }

    // The count belongs to the running engine, so it starts from 0 after each restart.
    static int Taken() { return State<StartUpFiles>().Taken(); }

    Ref<Pack> pack;
};

TEST_F(StartUp, TakesWhatTheLastStartLoadedOnlyWhileItsBytesAreTheSame)
{
    WritePack({{"Assets/Hills.png", EncodePng(QuartersImage())}, {"Assets/Music.wav", ToneFile(0.5f)}});
    // The bytes are a PNG under a .jpg name, and the picture must load all the same, with or
    // without the workers.
    AddBuiltIn("Icon.jpg", EncodePng(SolidImage(Blue)));
    AddBuiltIn("Late.png", EncodePng(SolidImage(Blue)));
    const auto loadAll = [&] {
        ExpectQuarters(OpenPack()->Load<Texture2D>("Assets/Hills.png")->Pixels());
        EXPECT_NEAR(OpenPack()->Load<AudioClip>("Assets/Music.wav")->Length(), 0.5f, 0.01f);
        EXPECT_THAT(Resources::Load<Texture2D>("Icon")->GetPixel(0, 0), IsColor(Blue));
        // Listing ends after this time, so Late.png is loaded but not listed. That is why the
        // second run takes 3 of the 4 files.
        StepSeconds(StartUpFiles::ListedSeconds);
        EXPECT_TRUE(Resources::Load<Texture2D>("Late"));
    };

    StartAgain();
    loadAll();
    EXPECT_EQ(Taken(), 0);

    StartAgain();
    loadAll();
    EXPECT_EQ(Taken(), 3);

    // The workers have read the pack before an update replaces it.
    StartAgain();
    WritePack({{"Assets/Hills.png", EncodePng(SolidImage(Red))}, {"Assets/Music.wav", ToneFile(0.5f)}});
    EXPECT_THAT(OpenPack()->Load<Texture2D>("Assets/Hills.png")->GetPixel(0, 0), IsColor(Red));
    EXPECT_TRUE(OpenPack()->Load<AudioClip>("Assets/Music.wav"));
    // The picture's bytes differ from those the workers decoded, so it is decoded afresh. Only the
    // unchanged music is taken.
    EXPECT_EQ(Taken(), 1);
}

TEST_F(StartUp, ABrokenOrVanishedFileFailsAsItWouldWithoutAHeadStart)
{
    const std::string picture = EncodePng(QuartersImage());
    WritePack({{"Assets/A.png", picture}, {"Assets/B.wav", ToneFile(0.5f)}});
    StartAgain();
    OpenPack()->Load<Texture2D>("Assets/A.png");
    OpenPack()->Load<AudioClip>("Assets/B.wav");

    // Gives one text for each file, the error or "loaded", so that two runs can be compared as a
    // whole.
    const auto failures = [&] {
        std::vector<std::string> messages;
        for (const char* path : {"Assets/A.png", "Assets/B.wav"})
        {
            try
            {
                OpenPack()->Load(path);
                messages.emplace_back("loaded");
            }
            catch (const FormatError& failure)
            {
                messages.emplace_back(failure.what());
            }
        }
        return messages;
    };

    WritePack({{"Assets/A.png", picture.substr(0, picture.size() / 2)}, {"Assets/B.wav", "RIFF"}});
    // Restart alone does not call Begin, so these are the messages of a run without workers, which
    // the aided run must repeat word for word.
    Restart();
    const std::vector<std::string> unaided = failures();
    EXPECT_THAT(unaided, testing::Each(testing::HasSubstr("Assets/")));

    StartAgain();
    EXPECT_EQ(failures(), unaided);
    EXPECT_EQ(Taken(), 0);

    // What the list names is no longer there at all.
    RemoveFile(folder / "pack");
    WritePack({{"Assets/Other.png", picture}});
    StartAgain();
    EXPECT_TRUE(OpenPack()->Load<Texture2D>("Assets/Other.png"));
    EXPECT_EQ(Taken(), 0);
}

TEST_F(StartUp, APictureThatSeveralAssetsShareIsTakenOnceAndDecodedAgainWhenLoadedAnew)
{
    WritePack({{"Assets/Shared.png", EncodePng(QuartersImage())}, {"Assets/Menu.scene", R"({"objects": [
                   {"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "Assets/Shared.png"}]},
                   {"name": "B", "components": [{"type": "SpriteRenderer", "sprite": "Assets/Shared.png"}]}]})"}});
    StartAgain();
    OpenPack();
    LoadScene("Menu");

    StartAgain();
    OpenPack();
    LoadScene("Menu");
    const Ref<Texture2D> texture = OpenPack()->Load<Texture2D>("Assets/Shared.png");
    EXPECT_EQ(OpenPack()->Load<Sprite>("Assets/Shared.png")->GetTexture().Get(), texture.Get());
    // Two renderers, a texture and a sprite use the picture, yet it is decoded and taken once.
    EXPECT_EQ(Taken(), 1);

    OpenPack()->Unload(false);
    pack = nullptr;
    // The head start was used up by the first load. A pack opened anew has to decode the picture
    // itself, which leaves the count at 1.
    ExpectQuarters(OpenPack()->Load<Texture2D>("Assets/Shared.png")->Pixels());
    EXPECT_EQ(Taken(), 1);
}

TEST_F(StartUp, AListThatNamesAFileTwiceHasItTakenOnce)
{
    WritePack({{"Assets/Hills.png", EncodePng(QuartersImage())}});
    StartAgain();
    OpenPack()->Load<Texture2D>("Assets/Hills.png");
    pack = nullptr;
    // StartAgain will not do here: the list has to be changed after the old engine has written it
    // and before Begin reads it.
    Restart();

    const std::string list = Engine::Current().TemporaryCacheFolder() + "/StartUpFiles.json", text = ReadFile(list);
    // Cuts off the outer brackets, leaving the single item, which is then written twice as
    // "[item,item]".
    const std::string item = text.substr(1, text.size() - 2);
    WriteFile(list, fmt::format("[{},{}]", item, item));
    State<StartUpFiles>().Begin();
    State<StartUpFiles>().AwaitWorkers();
    OpenPack()->Load<Texture2D>("Assets/Hills.png");
    OpenPack()->Unload(false);
    pack = nullptr;
    ExpectQuarters(OpenPack()->Load<Texture2D>("Assets/Hills.png")->Pixels());
    // A second result left over from the doubled item would have been taken by the load after the
    // unloading and made this 2.
    EXPECT_EQ(Taken(), 1);
}

TEST_F(StartUp, TheEndOfTheListingWaitsForNoFileThatNoLoaderHasAskedFor)
{
    const std::string file = folder / "Song.long";
    WriteFile(file, "long");
    WriteFile(Engine::Current().TemporaryCacheFolder() + "/StartUpFiles.json", fmt::format(R"([["{}", ""]])", file));
    State<StartUpFiles>().AddDecoder(".long", DecodeLong);
    State<StartUpFiles>().Begin();
    for (int wait = 0; wait < 500 && !longBegun; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The worker must be inside the decoder by now, or the steps below would prove nothing.
    ASSERT_TRUE(longBegun);

    // If the end of the listing waited for the worker, the decoder would give up before the
    // release on the next line and record false.
    StepSeconds(StartUpFiles::ListedSeconds);
    longReleased = true;
    // Shutting down has to wait for the worker, so the flag is final when it is read.
    Shutdown();
    EXPECT_TRUE(longEndedReleased);
}

TEST_F(StartUp, QuittingWhileTheWorkersDecodeEndsThem)
{
    std::map<std::string, std::string> files;
    for (int i = 0; i < 64; ++i)
        files[fmt::format("Assets/{}.png", i)] = EncodePng(QuartersImage(256));
    WritePack(files);
    StartAgain();
    for (const auto& [path, bytes] : files)
        OpenPack()->Load<Texture2D>(path);

    // A run that loads nothing leaves the list as it was.
    Restart();
    // There is no AwaitWorkers here, so the shutdown can meet the workers in the middle of 64
    // pictures.
    State<StartUpFiles>().Begin();
    Shutdown();

    StartAgain();
    ExpectQuarters(OpenPack()->Load<Texture2D>("Assets/63.png")->Pixels());
    // One taken picture shows that the list outlived the run that was cut short.
    EXPECT_EQ(Taken(), 1);
}
} // namespace
