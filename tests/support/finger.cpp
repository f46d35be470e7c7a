#include "support/finger.h"

#include "platform/window/input.h"

void Finger::Press(Vector2 at)
{
    position = at;
    State<Input>().Press(id, at);
    test.Step();
}

void Finger::MoveTo(Vector2 target, int steps)
{
    const Vector2 start = std::exchange(position, target);
    for (int step = 1; step <= steps; ++step)
    {
        State<Input>().Move(id, Lerp(start, target, static_cast<float>(step) / steps));
        test.Step();
    }
}

void Finger::Release()
{
    State<Input>().Release(id);
    test.Step();
}

void Finger::Tap(Vector2 at)
{
    Press(at);
    Release();
}

void Finger::Swipe(Vector2 from, Vector2 to, int steps)
{
    Press(from);
    MoveTo(to, steps);
    Release();
}
