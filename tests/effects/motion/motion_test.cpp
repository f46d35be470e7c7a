/*
 * Checks four motion components by stepping frames and comparing positions: flights along a curve,
 * slides across the screen edge, orbits and turning bodies. Sixty steps make one second, and most
 * expected values follow from that. Besides the end positions, the tests watch the callbacks,
 * which must come once, at the end, and not for a motion that was replaced or cut short. Several
 * tests start a motion and then destroy its object, or do so from inside its own callback.
 */
#include "effects/motion/circle_tween01.h"
#include "effects/motion/move_in_out_screen_adapter.h"
#include "effects/motion/parabola.h"
#include "effects/motion/rigid_body_rotaion.h"
#include "platform/base/errors.h"
#include "platform/physics/rigid_bodies.h"
#include "support/effect_test.h"

namespace
{
using Flights = EffectTest;
using Slides = EffectTest;
using Turns = EffectTest;

const Parabola::Points Arc{{0, 0, 0}, {5, 5, 0}, {10, 0, 0}};
} // namespace

TEST_F(Flights, TheirPolylineRunsSmoothlyThroughTheControlPoints)
{
    // Three points at 100 each give 300, and the start itself is not among them. Index 74 is
    // 75/300, a quarter of the way and so the middle of the first of two segments. With the start
    // extended backwards to (-5, -5), a Catmull-Rom curve has y = (5 + 9 * 0 + 9 * 5 - 0) / 16 =
    // 3.125 there.
    const Parabola::Points arc = Parabola::DrawPathHelper(Arc, 100);
    ASSERT_EQ(arc.size(), 300);
    EXPECT_THAT(arc[74], IsNear(Vector3(2.5f, 3.125f, 0)));
    EXPECT_THAT(arc[149], IsNear(Arc[1]));
    EXPECT_THAT(arc.back(), IsNear(Arc[2]));

    const Parabola::Points loop = Parabola::DrawPathHelper({Arc[0], Arc[1], Arc[2], Arc[0]}, 1000);
    // As the start is left out, the step from the last point to the first is the beginning of the
    // next round. Its direction may differ from the last step by less than two degrees, so a
    // closed path has no corner at the join.
    EXPECT_LT(AngleBetween(loop.back() - loop.end()[-2], loop.front() - loop.back()), 2);

    EXPECT_THROW(Parabola::DrawPathHelper({}, 10), ArgumentError);
    EXPECT_THROW(Parabola::DrawPathHelper({Arc[1]}, 10), ArgumentError);
    // Three times INT_MAX points do not fit an int, so the count must be checked before anything
    // is allocated.
    EXPECT_THROW(Parabola::DrawPathHelper(Arc, INT_MAX), RangeError);
}

TEST_F(Flights, BySteppingSpinAndFinishOnceOnTheLastPoint)
{
    const Ref<Parabola> flight = Add<Parabola>(*AddObject());
    int finishes = 0;
    flight->OnPlayFinish.Add(Counting(finishes));
    // Ten degrees a second, which makes 50 after the five seconds below.
    flight->EnableRotation(true, 10);
    flight->Run(Arc, std::nullopt, 10, 0, false);

    StepSeconds(5);
    EXPECT_THAT(PlaceOf(flight), IsNear(Vector2(5, 5)));
    EXPECT_NEAR(flight->GetMovePercentage(), 0.5f, 1e-3f);
    EXPECT_NEAR(flight->GetTransform().LocalEulerAngles().z, 50, 0.1f);
    Step(2);
    // In the middle of the path x grows by about one unit a second, so two frames of 1/60 second
    // make 0.033. The tolerance allows for one frame more or less.
    EXPECT_THAT(flight->GetDistanceTo2Last(), IsNear(Vector3(0.033f, 0, 0), 0.034f));
    // With the 302 frames before, this makes exactly 600, or ten seconds. The finish may come just
    // after that, but not yet.
    Step(298);
    EXPECT_EQ(finishes, 0);
    Step(10);
    EXPECT_EQ(finishes, 1);
    EXPECT_THAT(PlaceOf(flight), IsNear(Vector2(10, 0)));
}

TEST_F(Flights, FlyThePointsTheyAreGivenButOtherwiseKeepTheirPolyline)
{
    const Ref<Parabola> flight = Add<Parabola>(*AddObject(), R"({"mTotalTime": 1})");
    int finishes = 0;
    flight->OnPlayFinish.Add(Counting(finishes));
    flight->mControlGameObjectArray = {AddObject({0, 0}), AddObject({0, 40})};
    SetLuaGlobal("flight", flight);
    const auto landing = [&](std::string_view script) {
        RunLua(script);
        Step(61);
        return PlaceOf(flight);
    };

    // The second call replaces the flight of the first, so one finish is reported for both. The
    // points come from the two objects.
    EXPECT_THAT(landing("flight:Run(false); flight:Run(false)"), IsNear(Vector2(0, 40)));
    EXPECT_EQ(finishes, 1);
    EXPECT_THAT(landing("flight:Run({Vector3(0, 0), Vector3(7, 0)}, {Ease.Linear}, 1, 5, false)"),
                IsNear(Vector2(7, 0)));
    EXPECT_EQ(flight->GetMovePercentage(), 0);
    // Changing a control point does not bend the polyline that was already worked out, so the
    // flight still ends at (7, 0). Passing true makes it anew and leads to (9, 9).
    EXPECT_THAT(landing("flight.mContolPointArray[2] = Vector3(9, 9); flight:Run(false)"), IsNear(Vector2(7, 0)));
    EXPECT_THAT(landing("flight:Run(true)"), IsNear(Vector2(9, 9)));
    // With no eases and no time nothing flies: the object stays at (9, 9) and no finish is
    // counted. The control points are emptied all the same.
    EXPECT_THAT(landing("flight:Run({Vector3(0, 0), Vector3(1, 1)}, nil, 0, 5, false)"), IsNear(Vector2(9, 9)));
    EXPECT_TRUE(flight->mContolPointArray.empty());

    // This flight is cut short by the end of its object and must not report. The four finishes are
    // those of the flights that arrived.
    flight->Run(true);
    ExpectNothingOutlives(flight);
    EXPECT_EQ(finishes, 4);
}

TEST_F(Flights, MayDestroyTheirObjectOrBeEndedByTheirHandler)
{
    for (const bool useTween : {true, false})
        for (const bool byHandler : {true, false})
        {
            const Ref<Parabola> flight = Add<Parabola>(*AddObject());
            flight->mUseTween = useTween;
            // Here the handler destroys the object in the middle of the component's own finish, so
            // nothing of the component may be used after the handlers have run.
            if (byHandler)
                flight->OnPlayFinish.Add([](Ref<Parabola> sender) { return DestroyImmediate(sender->Owner()), true; });
            flight->Run(Arc, std::vector{Ease::Linear}, 0.5f, 10, true);
            // Half a second is 30 frames. The object is still there after 29 and gone after 32.
            Step(29);
            EXPECT_TRUE(flight);
            Step(3);
            EXPECT_FALSE(flight);
        }
}

TEST_F(Flights, StartedByTheFinishHandlerDestroyTheirObjectOnlyAtTheirOwnEnd)
{
    for (const bool useTween : {true, false})
    {
        const Ref<Parabola> flight = Add<Parabola>(*AddObject());
        flight->mUseTween = useTween;
        flight->OnPlayFinish.Add([](Ref<Parabola> sender) {
            // The second flight sets the flag to true, which also keeps the handler from starting
            // a third. If the flag were read after the handlers had run, the end of the first
            // flight would already destroy the object.
            if (!sender->mAutoDestroy)
                sender->Run({Arc[2], {10, 30, 0}}, std::vector{Ease::Linear}, 0.5f, 100, true);
            return true;
        });
        flight->Run(Arc, std::vector{Ease::Linear}, 0.5f, 10, false);
        // The first flight takes 30 frames, so the second is 15 frames, or half of its way, from
        // (10, 0) to (10, 30).
        Step(45);
        ASSERT_TRUE(flight);
        EXPECT_THAT(PlaceOf(flight), IsNear(Vector2(10, 15), 2));
        Step(20);
        EXPECT_FALSE(flight);
    }
}

TEST_F(Slides, ComeInFromBeyondTheirEdgeAndOnlyTheLastOneReports)
{
    const Ref<Widget> card = AddBox(*root, "Card", {30, 40}, {200, 100});
    const Ref<MoveInOutScreenAdapter> slide =
        Add<MoveInOutScreenAdapter>(card->Owner(), R"({"AutoStart": true, "InDelay": 0.25})");
    Step(15);
    // The card waits half its diagonal beyond half the UI width of 1363. After 15 frames the delay
    // of 0.25 seconds is just over and it has not moved yet.
    EXPECT_THAT(PlaceOf(slide), IsNear(Vector2(1363 / 2.0f + std::hypot(100, 50), 40), 0.1f));
    Step(30);
    EXPECT_THAT(PlaceOf(slide), IsNear(Vector2(30, 40)));

    card->GetTransform().SetLocalPosition({-70, 5, 0});
    SetLuaGlobal("slide", slide);
    // The new place has to be recorded first, or the card would return to the old one. Moving in
    // replaces moving out, whose callback is then dropped.
    RunLua(R"(
        slide:ResetOldPos()
        calls = ""
        slide:MoveOut(function() calls = calls .. "out" end, true)
        slide:SetOutScreenAndMoveIn(function(sender) calls = calls .. tostring(sender == slide) end, true))");
    Step(45);
    EXPECT_EQ(EvalLua<std::string>("calls"), "true");
    EXPECT_THAT(PlaceOf(slide), IsNear(Vector2(-70, 5)));

    slide->Anchor = AnchorType::Top;
    slide->SizeScale = {0, 2};
    // The distance beyond the edge is the length of the size times its scale. Half the card is
    // (100, 50), and a scale of (0, 2) makes it (0, 100).
    EXPECT_THAT(slide->GetOutScreenPoint(false), IsNear(Vector3(0, 384 + 100, 0), 0.1f));
    slide->MoveOut({}, true);
    Step(30);
    EXPECT_THAT(PlaceOf(slide), IsNear(Vector2(-70, 384 + 100), 0.1f));

    slide->SetOutScreenAndMoveIn({}, true);
    ExpectNothingOutlives(slide);
}

TEST_F(Slides, MeasureWhatTheirTypeAsksFor)
{
    for (const auto& [type, size] : {std::pair("Width", Vector2(100, 1)), {"Height", {1, 50}}, {"Define", {7, 8}}})
    {
        SceneObject& card = AddBox(*root, "Card", {}, {200, 100})->Owner();
        EXPECT_EQ(Add<MoveInOutScreenAdapter>(card, fmt::format(R"({{"Type": "{}", "Size": [7, 8]}})", type))->Size,
                  size);
    }
    // Without a widget there is nothing to measure, and the size given in the scene is replaced by
    // zero.
    EXPECT_EQ(Add<MoveInOutScreenAdapter>(*AddObject(), R"({"Size": [7, 8]})")->Size, Vector2(0));
}

TEST_F(Turns, AnEllipseGoesRoundItsCentreAndRestartsItsPhase)
{
    const Ref<CircleTween01> orbit = Add<CircleTween01>(*AddObject({5, 5}), R"({"m_isCircle": false, "m_height": 20})");
    // One second holds 50 fixed steps of 0.02 seconds. The product, about 5.73, is used as
    // radians, which puts the body near (-3.5, -5.5) clockwise and (13.5, -5.5) the other way.
    const float angle = 50 * 0.002f * 57.29578f;
    for (const float side : {-1.0f, 1.0f})
    {
        Step(60);
        EXPECT_THAT(PlaceOf(orbit), IsNear(Vector2(5 + side * 10 * std::cos(angle), 5 + 20 * std::sin(angle)), 0.01f));
        orbit->Stop(true);
        Step(6);
        EXPECT_EQ(PlaceOf(orbit), Vector2(5, 5));
        orbit->m_antiClockwise = true;
        orbit->StartUpdate();
    }

    // Makes a fixed step 6.3 / 5 = 1.26 radians. Six frames hold five such steps, and 6.3 is just
    // past a full turn, so the phase starts again at exactly zero, at the right end of the
    // ellipse.
    orbit->m_speedScale = 6.3f / 5 / 0.02f * 100;
    Step(6);
    EXPECT_EQ(PlaceOf(orbit), Vector2(15, 5));
}

TEST_F(Turns, ABodyTurnsAtItsSpeedUntilSwitchedOff)
{
    const Ref<RigidBodyRotaion> wheel = SceneObject::Create()->AddComponent<RigidBodyRotaion>();
    wheel->EnableUpdate(true, -90);
    // Without a body nothing turns yet. Had these six frames counted, the angle at the end would
    // be nine degrees further.
    Step(6);
    wheel->Owner().AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    Step(60);
    // Switching off ignores the speed passed along, so the last one is kept.
    wheel->EnableUpdate(false, 5);
    Step(60);
    EXPECT_NEAR(wheel->GetTransform().LocalEulerAngles().z, 270, 0.1f);
    EXPECT_EQ(wheel->mRotationSpeed, -90);
}
