/*
 * Checks an on-screen log window that gathers entries while hidden and shows them, newest first,
 * in a small set of text blocks. The window comes from the template that the base fixture
 * registers. Logging and SetVisible take effect in later steps, so the tests step the engine
 * before they read the blocks or look for colours on the screen.
 */
#include "debug/console_log_window.h"

#include "debug_test.h"
#include "platform/assets/resources.h"
#include "platform/scene/instantiate.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace
{
class LogWindow : public DebugTest
{
protected:
    void SetUp() override
    {
        DebugTest::SetUp();
        window = Instantiate(Resources::Load<SceneObject>("ConsoleLogWindow/Window"))->GetComponent<ConsoleLogWindow>();
        Step();
    }

    bool IsShown() const { return window->panelGo->ActiveSelf(); }

    std::vector<std::string> Blocks() const
    {
        std::vector<std::string> texts;
        // The argument true takes in inactive blocks as well, so the texts can be read while the
        // panel is hidden.
        for (const Ref<GuiText>& block : window->contentGo->GetComponentsInChildren<GuiText>(true))
            texts.push_back(block->Text());
        return texts;
    }

    Ref<ConsoleLogWindow> window;
};
} // namespace

TEST_F(LogWindow, OpensAtAnErrorWithWhatHasWaitedNewestOnTop)
{
    // Placeholders and a byte that is not valid UTF-8 must come through unchanged.
    Log::Write({LogType::Message, "你好，小朋友 {0} %s \xFF", "here"});
    Log::Write({LogType::Warning, "careful", "there"});
    Step(2);
    Log::Write({LogType::Error, "broken"});
    TakeErrors();
    // The error only requests the window; the next step opens it.
    EXPECT_FALSE(IsShown());

    Step();
    EXPECT_THAT(Blocks(), ElementsAre("\n<color=red><b>broken</b>\n<size=20></size></color>"
                                      "\n<color=yellow><b>careful</b>\n<size=20>there</size></color>"
                                      "\n<color=white><b>你好，小朋友 {0} %s \xFF</b>\n<size=20>here</size></color>"));
    Step();
    EXPECT_TRUE(Shows(Red));
    EXPECT_TRUE(Shows(Yellow));
}

TEST_F(LogWindow, StaysShutInAnEditor)
{
    options.isEditor = true;
    // The first set-up ran before the option changed, so the engine and the window are made again
    // under it.
    SetUp();
    LogError("broken");
    Step(2);
    EXPECT_FALSE(IsShown());
}

TEST_F(LogWindow, HidingCancelsAPendingShow)
{
    // No step runs between these calls, so the last one, false, has to cancel the show requested
    // before it.
    for (const bool visible : {true, false, true, false})
        window->SetVisible(visible);
    Log::Message("waits");
    Step(3);
    EXPECT_FALSE(IsShown());
    EXPECT_THAT(Blocks(), IsEmpty());
}

TEST_F(LogWindow, ReusesTheOldestOfThreeBlocksAndScrollsThroughThem)
{
    // The padding makes these entries too long to share a block. With three blocks in use, the
    // fourth entry takes over the block of the first and moves to the top, and its line breaks
    // push the yellow entry out of view.
    Log::Message("first" + std::string(10000, ' '));
    Log::Message("second" + std::string(10000, ' '));
    Log::Warning("third" + std::string(10000, ' '));
    Log::Message("fourth" + std::string(20, '\n'));
    window->SetVisible(true);
    Step(3);
    EXPECT_THAT(Blocks(), ElementsAre(AllOf(HasSubstr("fourth"), Not(HasSubstr("first"))), HasSubstr("third"),
                                      HasSubstr("second")));

    EXPECT_FALSE(Shows(Yellow));
    finger.Swipe({680, 100}, {680, 500});
    EXPECT_TRUE(Shows(Yellow));

    finger.Tap(PixelOf(*window->clearBtn));
    // The view was scrolled away, so seeing this entry proves that it came back to the newest one.
    LogError("in view again");
    Step(2);
    EXPECT_TRUE(Shows(Red));
}

TEST_F(LogWindow, ButtonsClearAndClose)
{
    LogError("broken");
    Step(2);
    finger.Tap(PixelOf(*window->clearBtn));
    Step();
    // The button's own log line arrives after the clearing and is what remains.
    EXPECT_THAT(Blocks(), ElementsAre(AllOf(HasSubstr("clicked:Clear"), Not(HasSubstr("broken")))));

    finger.Tap(PixelOf(*window->closeBtn));
    Log::Message("later");
    Step(2);
    EXPECT_FALSE(IsShown());
    // An entry logged while the window is shut waits outside the blocks until the window is shown
    // again.
    EXPECT_THAT(Blocks(), IsEmpty());

    window->SetVisible(true);
    Step();
    EXPECT_THAT(Blocks(), ElementsAre(HasSubstr("later")));
}
