/*
 * Checks how presses, moves and releases become the touches that a frame shows, whether they come
 * from Input directly, from a test finger or from SDL events. What one finger does between two
 * frames is spread over the following ones, a phase in each, so the expected strings depend on the
 * order of the calls and on each NextFrame stepping the engine once.
 */
#include "platform/window/input.h"

#include "platform/base/text.h"
#include "platform/reflect/type_info.h"
#include "platform/window/window.h"
#include "support/finger.h"

#include <SDL2/SDL_events.h>

namespace
{
class Touches : public EngineTest
{
protected:
    /// Steps a frame and tells its touches: "0 Began 10,20; 1 Moved 5,5".
    std::string NextFrame()
    {
        Step();
        std::vector<std::string> touches;
        for (const Touch& touch : State<Input>().Touches())
            touches.push_back(
                fmt::format("{} {} {},{}", touch.id, EnumeratorName(touch.phase), touch.position.x, touch.position.y));
        return Join(touches, "; ");
    }

    static void Happen(SDL_Event event)
    {
        Window& window = State<Window>();
        // SDL copies the event into its queue, so the parameter need not outlive the call.
        SDL_PushEvent(&event);
        window.PollEvents();
    }
};
} // namespace

TEST_F(Touches, ShowsEveryPhaseOfAGestureThatFitsBetweenTwoFrames)
{
    Input& input = State<Input>();
    input.Move(0, {1, 1});
    input.Press(0, {10, 20});
    input.Move(0, {15, 20});
    input.Move(0, {30, 25});
    input.Release(0);
    input.Press(0, {50, 50});
    input.Press(1, {7, 7});

    EXPECT_EQ(NextFrame(), "0 Began 10,20; 1 Began 7,7");
    EXPECT_EQ(NextFrame(), "0 Moved 30,25; 1 Stationary 7,7");
    // Both moves fall into one frame, so the delta runs from the press at 10,20 to 30,25. The
    // second press of finger 0 waits until its first gesture has ended.
    EXPECT_EQ(input.Touches()[0].delta, Vector2(20, 5));
    EXPECT_EQ(NextFrame(), "0 Ended 30,25; 1 Stationary 7,7");
    EXPECT_EQ(NextFrame(), "1 Stationary 7,7; 0 Began 50,50");
}

TEST_F(Touches, ReachScripts)
{
    Finger finger(*this, 3);
    finger.Press({10, 10});
    finger.MoveTo({30, 10}, 2);
    RunLua(R"(
        local touch = Input.GetTouch(0)
        assert(Input.touchCount == 1 and touch.fingerId == 3 and touch.phase == TouchPhase.Moved)
        assert(touch.position.x == 30 and touch.deltaPosition.x == 10)
        assert(not pcall(Input.GetTouch, 1)))");
}

TEST_F(Touches, ComeFromTheWindowsFingersAndMouseUntilItLosesTheFocus)
{
    options.screenWidth = 200;
    options.screenHeight = 100;
    Restart();

    Happen({.motion = {.type = SDL_MOUSEMOTION, .x = 5, .y = 5}});
    Happen({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_RIGHT}});
    EXPECT_EQ(NextFrame(), "");

    Happen({.tfinger = {.type = SDL_FINGERDOWN, .touchId = 1, .fingerId = 900, .x = 0.5f, .y = 0.25f}});
    Happen({.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 20, .y = 9}});
    // SDL counts y from the top, touches from the bottom: the finger is at 0.5 * 200 = 100 and 100
    // - 0.25 * 100 = 75, the mouse's pixel row 9 at 99 - 9 = 90.
    EXPECT_EQ(NextFrame(), "0 Began 100,75; 1 Began 20,90");

    Happen({.tfinger = {.type = SDL_FINGERUP, .touchId = 1, .fingerId = 900}});
    Happen({.window = {.type = SDL_WINDOWEVENT, .event = SDL_WINDOWEVENT_FOCUS_LOST}});
    EXPECT_EQ(NextFrame(), "0 Ended 100,75; 1 Canceled 20,90");
    EXPECT_FALSE(engine->HasFocus());

    Happen({.type = SDL_QUIT});
    EXPECT_EQ(engine->ExitStatus(), 0);
}
