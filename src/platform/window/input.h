#pragma once

#include "platform/base/event.h"
#include "platform/base/maths.h"

#include <vector>

class Registry;

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled, ///< Ended without the finger lifting: the window lost the focus.
};

struct Touch
{
    int id = 0; ///< The same for as long as the finger is down.
    TouchPhase phase = TouchPhase::Began;
    Vector2 position; ///< Pixels from the screen's bottom-left corner.
    Vector2 delta;    ///< Since the last frame.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

/// The fingers on the screen: `State<Input>()`. What is reported takes effect at the next `Stage::Input`. A finger has
/// one phase a frame, so even the quickest swipe is seen to begin, to move and to end.
class Input
{
public:
    static void Describe(Registry& types);

    Input();

    /// This frame's touches, oldest first.
    const std::vector<Touch>& Touches() const { return touches; }

    /// A report that does not fit the finger's state, such as a second press, is dropped.
    void Press(int id, Vector2 position);
    void Move(int id, Vector2 position);
    void Release(int id);
    void Cancel(int id);

private:
    void BeginFrame();

    /// False when the report has to wait for another frame.
    bool Take(const Touch& report);

    std::vector<Touch> touches, reports;
    Subscription onInput;
};
