/*
 * Checks the in-game console: how it opens, runs commands, shows and filters the log, scrolls, and
 * stays the only one of its kind. Most tests touch it as a player would, at fixed pixels for the
 * command cells and the button bar, and then read its fields, its printed text or the colours on
 * the screen. Touches and logged errors may need a step or two before the next screen is up, hence
 * the steps between taps. The last tests use an engine without the console's template.
 */
#include "debug/daddy.h"

#include "debug/daddy_command_attribute.h"
#include "debug/daddy_commands.h"
#include "debug_test.h"
#include "platform/audio/audio_source.h"
#include "platform/reflect/registry.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/window/input.h"

#include <thread>

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace
{
// Lives in the engine's state store, so the static test command can reach it without a fixture.
struct Taps
{
    int count = 0;
};

class Console : public DebugTest
{
protected:
    // The order is that of the buttons on the bar from left to right, because Tap turns the value
    // into an x position.
    enum BarButton
    {
        Clear,
        Hide,
        Top,
        Bottom,
        Up,
        Down,
        Errors,
        Warnings,
        Info,
        All
    };

    void DescribeTestTypes(Registry& types) override
    {
        types.Statics("TestCommands")
            .Static("Count", [] { ++State<Taps>().count; })
            .Mark(DaddyCommandAttribute::Label, "Count")
            .Static("Needy", [](int) {})
            .Mark(DaddyCommandAttribute::Label, "Needy");
    }

    void SetUp() override
    {
        DebugTest::SetUp();
        console = Daddy::Instance();
        EXPECT_THAT(TakeErrors(),
                    ElementsAre("Method TestCommands.Needy takes the wrong arguments for a rule checker."));
        // The console is shut before the tests begin, so that each one decides itself how it
        // opens.
        console->isOpen = false;
        Step();
    }

    void OpenLog()
    {
        console->isOpen = console->isLogWindowOpen = true;
        Step(2);
    }

    // Centre of a command cell in the top row: index 0 lies at x 170, index 1 at 500 and index 2
    // at 830. In these tests they open the log, close the console and run Count.
    static Vector2 Cell(int index) { return Vector2(170 + 330 * index, 700); }

    /// The colours of the log's text from the top of the window down, a letter for each run of rows: "W" for white
    /// and "R" for red.
    static std::string LogColoursFromTheTop()
    {
        const Image screen = ScreenImage();
        std::string runs;
        // Starts below the button bar, whose own colours would otherwise be read as text.
        for (int y = screen.Height() - 80; y >= 0; --y)
            for (int x = 0; x < screen.Width() - 40; ++x) // Not the scroll bar.
            {
                const auto near = [&](Color color) {
                    const Color off = screen.At(x, y) - color;
                    return std::abs(off.r) + std::abs(off.g) + std::abs(off.b) < 0.2f;
                };
                const char seen = near(Red) ? 'R' : near(Color::White) ? 'W' : 0;
                // The first red or white pixel from the left decides for the whole row. Rows
                // without one, such as the gaps between lines, are skipped and don't end a run, so
                // red, gap, red, white gives "RW".
                if (seen && (runs.empty() || runs.back() != seen))
                    runs += seen;
                if (seen)
                    break;
            }
        return runs;
    }
    // Clear is tapped at x 56, Hide at 160 and so on, 104 pixels apart.
    void Tap(BarButton button) { finger.Tap(Vector2(56 + 104 * button, 732)); }

    Ref<Daddy> console;
};

class EarlyAsker final : public Component
{
    // Asks for the console while the scene is still being created, before the placed one has had
    // its turn.
    void OnCreate() override
    {
        Daddy::Start();
        Daddy::Instance();
    }
};

class ConsoleInAScene : public EngineTest
{
    void DescribeTestTypes(Registry& types) override { types.Class<EarlyAsker, Component>("EarlyAsker"); }
};
} // namespace

TEST_F(Console, OpensUnderEightFingersAndCostsNothingBefore)
{
    for (int id = 0; id < 8; ++id)
    {
        EXPECT_FALSE(console->isOpen);
        // Until the eighth finger is down, not even the state of the immediate GUI may exist.
        EXPECT_FALSE(StateStore::Current().Find<ImmediateGui>());
        // The fingers rest on the cell that closes the console, so if an opening finger counted as
        // a tap, the console would be shut again at the end.
        Finger(*this, id).Press(Cell(1));
    }
    for (int id = 0; id < 8; ++id)
        Finger(*this, id).Release();
    EXPECT_TRUE(console->isOpen) << "the opening fingers tap nothing";
    EXPECT_TRUE(Shows(Green));
}

TEST_F(Console, RunsACommandOncePerTap)
{
    console->isOpen = true;
    Step(2);
    finger.Tap(Cell(2));
    finger.Tap(Cell(2));
    // A touch that moves 60 pixels is a drag and runs nothing.
    finger.Swipe(Cell(2), Cell(2) + Vector2(60, 0));
    finger.Press(Cell(2));
    // A cancelled touch must not count as a tap either, which leaves the count at the two real
    // ones.
    State<Input>().Cancel(0);
    Step(5);
    EXPECT_EQ(State<Taps>().count, 2);

    finger.Tap(Cell(0));
    EXPECT_TRUE(console->isLogWindowOpen);
    Step();
    // Hide leaves the log for the commands; the console itself stays open until the closing cell
    // is tapped.
    Tap(Hide);
    Step();
    finger.Tap(Cell(1));
    Step();
    EXPECT_FALSE(console->isOpen);
    EXPECT_FALSE(Shows(Green));
}

TEST_F(Console, TouchesOnItReachNothingBelow)
{
    int clicks = 0;
    for (const Vector2& pixel : {Cell(1), Vector2(56 + 104 * Clear, 732)})
    {
        // Subtracting the pixel of the root's origin turns a screen position into an offset for
        // the box.
        const Ref<TextureWidget> below = AddBox(*root, "below", pixel - PixelOf({0, 0}));
        below->Owner().AddComponent<Button>()->OnClicked.Add([&] { ++clicks; });
    }
    Step();
    finger.Tap(Cell(1));
    // Shows that the button below does react while the console is shut. Without this, the zero at
    // the end would prove nothing.
    EXPECT_EQ(clicks, 1);

    clicks = 0;
    console->isOpen = true;
    Step(2);
    finger.Tap(Cell(0));
    Step();
    Tap(Clear);
    Step();
    EXPECT_TRUE(console->isLogWindowOpen);
    EXPECT_EQ(clicks, 0);
}

TEST_F(Console, OnlyErrorsAndExceptionsOpenIt)
{
    using enum LogType;
    for (const LogType type : {Message, Warning, Assertion, Error, Exception})
    {
        console->isOpen = false;
        const float before = console->ScrollPosition().y;
        Log::Write({type, "text"});
        EXPECT_EQ(console->isOpen, type == Error || type == Exception);
        // The view moves on by 200 for an entry of any type, also for those that leave the console
        // shut.
        EXPECT_EQ(console->ScrollPosition().y, before + 200);
    }
    TakeErrors();
}

TEST_F(Console, FiltersAndClears)
{
    OpenLog();
    // Drops what was logged before, so that the filters see just the three entries below.
    Tap(Clear);
    Log::Write({LogType::Message, "plain {0} %s 你好，小朋友", "trace"});
    Log::Warning("careful <b><size=99999> \xFF");
    Log::Write({LogType::Assertion, "broken"});
    TakeErrors();

    for (const BarButton filter : {Errors, Warnings, Info, All})
    {
        Tap(filter);
        const std::string text = console->PrintEntries();
        // An assertion is listed among the errors, though it doesn't open the console as an error
        // does.
        EXPECT_EQ(Contains(text, ":\n<color=red><b>broken"), filter == Errors || filter == All);
        EXPECT_EQ(Contains(text, ":\n<color=yellow><b>careful"), filter == Warnings || filter == All);
        EXPECT_EQ(Contains(text, "小朋友</b>\n<size=14>trace</size>\n\n</color>"), filter == Info || filter == All);
        // The screen has to agree with the printed text, also with markup inside a message.
        EXPECT_EQ(Shows(Red), filter == Errors || filter == All);
    }
    Tap(Clear);
    EXPECT_EQ(console->PrintEntries(), "");
}

TEST_F(Console, ScrollsByButtonsDragAndBar)
{
    for (int i = 0; i < 300; ++i)
        Log::Message("filler");
    Log::Warning("the last");
    OpenLog();

    Tap(Top);
    EXPECT_FALSE(Shows(Yellow));
    // Up at the top changes nothing, so the position runs 0, 50, 100, 50. Without the lower limit
    // it would end at 0.
    for (const BarButton button : {Up, Down, Down, Up})
        Tap(button);
    EXPECT_EQ(console->ScrollPosition().y, 50);
    // The content follows the finger one to one: 50 + 200 = 250.
    finger.Swipe({600, 200}, {600, 400});
    EXPECT_EQ(console->ScrollPosition().y, 250);
    // A tap on the scroll bar jumps far down the list instead of moving by one button step.
    finger.Tap({1342, 350});
    EXPECT_GT(console->ScrollPosition().y, 5000);

    Tap(Bottom);
    EXPECT_TRUE(Shows(Yellow));
    const float end = console->ScrollPosition().y;
    Tap(Up);
    EXPECT_EQ(console->ScrollPosition().y, end - 50);
}

TEST_F(Console, AnErrorThatOpensItStandsFirstWithItsWholeTraceback)
{
    std::string traceback;
    for (int i = 0; i < 12; ++i)
        traceback += fmt::format("\tGameMain.lua.txt:{}: in function 'Level{}'\n", i, i);
    for (const bool onTheLog : {false, true})
    {
        SCOPED_TRACE(onTheLog ? "opens on the log" : "opens on the commands");
        // The console has to be shut again in each round, because the view is pinned by the error
        // that opens it.
        console->isOpen = console->isLogWindowOpen = false;
        console->opensOnTheLog = onTheLog;
        for (int i = 0; i < 200; ++i)
            Log::Message("before");
        Log::Write({LogType::Error, "broken", traceback});
        // This error finds the console already open and must not draw the view to itself.
        Log::Error("and another");
        for (int i = 0; i < 100; ++i)
            Log::Message("after");
        TakeErrors();
        Step(2);
        EXPECT_EQ(console->isLogWindowOpen, onTheLog);
        // When the console opens on the commands, the log is reached by hand and must still stand
        // at the error.
        if (!onTheLog)
            finger.Tap(Cell(0));
        Step(2);

        // Its time stamp, then the error and its traceback in red, then what came after it: the next error, the rest.
        EXPECT_EQ(LogColoursFromTheTop(), "WRWRW");
        Log::Message("later still");
        Step(2);
        EXPECT_EQ(LogColoursFromTheTop(), "WRWRW");

        // Until the author moves the view, by a button or the scroll bar.
        onTheLog ? Tap(Bottom) : finger.Tap({1342, 30});
        Step();
        // The view has left the pinned error, and the hundred later messages fill the window in
        // white.
        EXPECT_EQ(LogColoursFromTheTop(), "W");
        Tap(Clear);
    }
}

TEST_F(Console, TheRuntimesOwnLinesGiveAPlaceWithoutASignature)
{
    OpenLog();
    Log::Warning("careful");
    // A warning without a traceback gets the place in the source where it was logged. TestBody is
    // the function in which GoogleTest runs a test, so its absence shows that the signature was
    // cut off.
    EXPECT_THAT(console->PrintEntries(), AllOf(HasSubstr("<size=14>at daddy_test.cpp:"), Not(HasSubstr("TestBody"))));
}

TEST_F(Console, HearsOtherThreadsButNotListenersNorWhileDisabled)
{
    // Writes to the log from inside a log listener. If such an entry were announced like others,
    // the listener would answer itself without end.
    const Subscription echo = engine->OnLog().Subscribe([](const LogEntry&) { Log::Message("echo"); });
    console->SetEnabled(false);
    Log::Message("unheard");
    console->SetEnabled(true);
    OpenLog();

    std::thread worker([] { Log::Message("from afar"); });
    Step(2);
    worker.join();
    // The earlier steps may have run before the worker had logged. After the join the entry surely
    // exists, so this step can deliver it.
    Step();
    EXPECT_THAT(console->PrintEntries(),
                AllOf(HasSubstr("from afar"), Not(HasSubstr("echo")), Not(HasSubstr("unheard"))));
}

TEST_F(Console, StaysTheOnlyOneAcrossScenes)
{
    const Ref<Daddy> second = SceneObject::Create()->AddComponent<Daddy>();
    Step();
    // The newcomer gives way, and the reference to it turns false after a step.
    EXPECT_FALSE(second);

    AddBuiltIn("Next.scene", R"({"objects": []})");
    EXPECT_EQ(DaddyCommands::LoadScene("Next"), ">>> DONE <<<\n");
    Step(2);
    EXPECT_EQ(State<World>().ActiveScene().Name(), "Next");
    // The same object has to come through the scene change, not a new one made on demand.
    EXPECT_EQ(FindObjectOfType<Daddy>(), console);
}

TEST_F(ConsoleInAScene, IsFoundByAComponentThatIsCreatedBeforeIt)
{
    // Early stands first, so its request comes before Placed is set up. It must find Placed and
    // not make another console, and the later Spare has to remove its whole object.
    AddBuiltIn("Level.scene", R"({"objects": [
        {"name": "Early", "components": [{"type": "EarlyAsker"}]},
        {"name": "Placed", "components": [{"type": "VessaToolBag.WhoIsYourDaddy.Daddy"}]},
        {"name": "Spare", "components": [{"type": "VessaToolBag.WhoIsYourDaddy.Daddy"}]}]})");
    DaddyCommands::LoadScene("Level");
    Step(2);
    EXPECT_EQ(Daddy::Instance()->Name(), "Placed");
    EXPECT_FALSE(SceneObject::Find("Spare"));
}

using ConsoleCommands = EngineTest;

TEST_F(ConsoleCommands, MakeAConsoleWithoutItsTemplate)
{
    RunLua("VessaToolBag.WhoIsYourDaddy.DaddyCommands.ShowLogWindow()");
    // Without a template the console is built in code, under this name.
    EXPECT_EQ(Daddy::Instance()->Name(), "ScreenLogger");
    EXPECT_TRUE(Daddy::Instance()->isLogWindowOpen);
}

TEST_F(ConsoleCommands, WriteKeysAndAnswerFailures)
{
    using namespace DaddyCommands;
    EXPECT_EQ(WriteKeyIntValue("coins,5"), ">> coins : 0 --> 5");
    EXPECT_EQ(WriteKeyFloatValue("speed,1.5"), ">> speed : 0 --> 1.5");
    // The value ends at the second comma, and its braces are printed as they are, not taken for
    // placeholders.
    EXPECT_EQ(WriteKeyStringValue("name,{a},b"), ">> name :  --> {a}");

    // A failing command returns its error as text. The key keeps its 5, as the last line of the
    // test shows.
    EXPECT_THAT(WriteKeyIntValue("coins,many"), testing::StartsWith("WriteKeyIntValue:\n<color=red>"));
    EXPECT_THAT(WriteKeyStringValue("coins"), testing::StartsWith("WriteKeyStringValue:\n<color=red>"));
    EXPECT_THAT(LoadScene("Nowhere"), AllOf(HasSubstr("LoadScene:\n<color=red>"), HasSubstr("Nowhere")));
    EXPECT_EQ(WriteKeyIntValue("coins,6"), ">> coins : 5 --> 6");
}

TEST_F(ConsoleCommands, ListTheSourcesThatHaveAClip)
{
    // This source has no clip and must be missing from the list.
    SceneObject::Create()->AddComponent<AudioSource>();
    for (const bool playing : {true, false})
    {
        const Ref<AudioSource> source = SceneObject::Create()->AddComponent<AudioSource>();
        source->SetClip(New<AudioClip>(Sound{1, 8000, std::vector<std::int16_t>(8000)}));
        source->Clip()->SetName(playing ? "song" : "bell");
        if (playing)
            source->Play();
    }
    EXPECT_EQ(DaddyCommands::ShowPlayingSound(""),
              ">> Audios:\n    [ song ] is  playing\n    [ bell ] is  NOT  playing\n");
}
