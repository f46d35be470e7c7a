#pragma once

#include "support/engine_test.h"

/// Touches the screen of a test. Positions are pixels from the bottom-left corner, and every call steps the frames that
/// it takes; to move several fingers in one frame, report to `State<Input>()` directly.
class Finger
{
public:
    explicit Finger(EngineTest& test, int id = 0) : test(test), id(id) {}

    void Press(Vector2 at);

    /// In a straight line, one frame a step.
    void MoveTo(Vector2 target, int steps = 1);
    void Release();

    void Tap(Vector2 at);
    void Swipe(Vector2 from, Vector2 to, int steps = 5);

private:
    EngineTest& test;
    int id;
    Vector2 position;
};
