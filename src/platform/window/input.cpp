/*
 * Turns reports of fingers, queued as they come in, into a list of touches that is brought up to
 * date at the input stage. `BeginFrame` ages the list and offers it the reports in order; `Take`
 * refuses one that would hide a phase not yet shown for a frame, and it waits for the next.
 */
#include "platform/window/input.h"

#include "platform/reflect/registry.h"
#include "platform/scene/engine.h"

#include <algorithm>

void Input::Describe(Registry& types)
{
    using enum TouchPhase;
    types.Enum<TouchPhase>(
        "TouchPhase",
        {{"Began", Began}, {"Moved", Moved}, {"Stationary", Stationary}, {"Ended", Ended}, {"Canceled", Canceled}});

    types.Struct<Touch>("Touch")
        .Field("fingerId", &Touch::id)
        .Field("phase", &Touch::phase)
        .Field("position", &Touch::position)
        .Field("deltaPosition", &Touch::delta);

    types.Statics("Input")
        .StaticProperty("touchCount", [] { return static_cast<int>(State<Input>().touches.size()); })
        .Static("GetTouch", [](int index) {
            const std::vector<Touch>& touches = State<Input>().touches;
            return touches[CheckedIndex(index, touches.size())];
        });
}

Input::Input() : onInput(Engine::Current().On(Stage::Input).Subscribe([this] { BeginFrame(); })) {}

void Input::Press(int id, Vector2 position)
{
    reports.push_back({id, TouchPhase::Began, position});
}

void Input::Move(int id, Vector2 position)
{
    reports.push_back({id, TouchPhase::Moved, position});
}

void Input::Release(int id)
{
    reports.push_back({id, TouchPhase::Ended});
}

void Input::Cancel(int id)
{
    reports.push_back({id, TouchPhase::Canceled});
}

void Input::BeginFrame()
{
    // An ended touch stays listed for the one frame that shows its end.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches)
        touch = {touch.id, TouchPhase::Stationary, touch.position};

    for (const Touch& report : std::exchange(reports, {}))
    {
        // Once a finger has a report waiting, its later ones wait too, or they would overtake it.
        // `Began` and `Ended` reported together give `Began` now, `Ended` in the next frame and
        // removal in the one after.
        const bool fingerIsWaiting = std::ranges::count(reports, report.id, &Touch::id) > 0;
        if (fingerIsWaiting || !Take(report))
            reports.push_back(report);
    }
}

bool Input::Take(const Touch& report)
{
    const auto touch = std::ranges::find(touches, report.id, &Touch::id);
    if (touch == touches.end())
    {
        // For a finger that isn't listed, a report other than `Began` is used up without effect.
        if (report.phase == TouchPhase::Began)
            touches.push_back(report);
        return true;
    }

    // Moves within a frame add up: from 10 to 12 and then to 15 gives a delta of 5.
    const bool movesOn = touch->phase == TouchPhase::Moved && report.phase == TouchPhase::Moved;
    if (touch->phase != TouchPhase::Stationary && !movesOn)
        return false;

    // `Release` and `Cancel` report no position, so only the phase is taken over.
    if (report.IsOver())
        touch->phase = report.phase;
    else if (report.phase == TouchPhase::Moved && report.position != touch->position)
        *touch = {report.id, TouchPhase::Moved, report.position, touch->delta + report.position - touch->position};
    return true;
}
