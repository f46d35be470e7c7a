/*
 * Steps tween components through simulated time, sixty steps to a second, and compares positions,
 * alphas and callbacks at counted steps. Settings come as JSON when a component is added, or as
 * fields set afterwards. Several tests end by starting a tween once more and handing the component
 * to ExpectNothingOutlives. The last two cover random ranges and the Lua side instead.
 */
#include "effects/random_ranges.h"
#include "effects/tweens/tween01.h"
#include "effects/tweens/tween02.h"
#include "effects/tweens/tween03.h"
#include "effects/tweens/tween_config_array.h"
#include "effects/tweens/tween_jump01.h"
#include "platform/base/random.h"
#include "support/effect_test.h"

#include <set>

namespace
{
class TweenEffects : public EffectTest
{
protected:
    /// Local x, y and the angle about z.
    static Vector3 PoseOf(const Ref<Component>& effect)
    {
        return {PlaceOf(effect), DeltaAngle(0, effect->GetTransform().LocalEulerAngles().z)};
    }
};
} // namespace

TEST_F(TweenEffects, AWobbleSwingsBetweenItsEndsUntilItIsPutBack)
{
    const Ref<Tween01> wobble = Add<Tween01>(*AddObject({10, 20}));
    for (int swing = 0; swing < 50; ++swing)
    {
        // Read before stepping, so reading 0 is the pose right after the wobble was added; a swing
        // then takes 6 steps.
        ASSERT_THAT(PoseOf(wobble), IsNear(swing % 2 ? Vector3(10, 20, 0) : Vector3(11.5f, 20.5f, 0.5f), 0.01f));
        Step(6);
    }
    // After 50 swings the wobble is at its far end again, so this call has to bring it back. Three
    // steps, half a swing, would show a tween that still runs.
    wobble->StopAllTween(true);
    Step(3);
    EXPECT_THAT(PoseOf(wobble), IsNear(Vector3(10, 20, 0)));

    wobble->StartTween();
    ExpectNothingOutlives(wobble);
}

TEST_F(TweenEffects, AWobbleThatStartsAtItsSecondEndHeadsForTheFirstAndPauses)
{
    const Ref<Tween01> wobble = Add<Tween01>(*AddObject(), R"({"m_YMoveOpen": false,
        "m_XRange": [-4, 6], "m_XstartOffset": "Y", "m_XLoopTime": 1,
        "m_ZRange": [10, 30], "m_ZstartOffset": "Y", "m_ZInterval": 0.5, "m_ZLoopType": "Restart"})");
    EXPECT_THAT(PoseOf(wobble), IsNear(Vector3(6, 0, 30), 0.01f));
    Step(6);
    EXPECT_THAT(PoseOf(wobble), IsNear(Vector3(-4, 0, 10), 0.01f));
    Step(6 + 18);
    EXPECT_THAT(PoseOf(wobble), IsNear(Vector3(6, 0, 30), 0.01f));
    // Ends 48 steps after the start: two swings of 6, the half-second Z pause of 30, and 6 of the
    // next swing, which bring Z to 10 again.
    Step(12 + 6);
    EXPECT_THAT(PoseOf(wobble), IsNear(Vector3(6, 0, 10), 0.01f));
}

TEST_F(TweenEffects, AFlickerReturnsToTheDefaultAlphaAndWaitsAgain)
{
    const Ref<Widget> lamp = AddBox(*root, "Lamp", {});
    // Both ends of the interval have the magnitude 1, so the wait is one second; two loops make
    // four fades of 6 steps.
    const Ref<Tween02> flicker = Add<Tween02>(
        lamp->Owner(), R"({"m_alphaChangeInterval": [-1, 1], "m_alphaChangeLoops": [2, 2], "m_defaultAlpha": 0.8})");
    Step(60);
    EXPECT_EQ(lamp->Alpha(), 1);
    for (const float alpha : {0, 1, 0})
    {
        Step(6);
        EXPECT_NEAR(lamp->Alpha(), alpha, 0.01f);
    }
    Step(6);
    EXPECT_THAT(lamp->GetColor(), IsColor({1, 1, 1, 0.8f}));
    EXPECT_TRUE(flicker->HasPendingCall("PlayTween"));

    flicker->StopAllTween();
    EXPECT_FALSE(flicker->HasPendingCall());
    lamp->SetColor(Red);
    flicker->m_finishTweenToDefault = true;
    flicker->PlayTween();
    // Called directly, PlayTween fades without the one-second wait: 24 steps hold the four fades,
    // and after 6 more the default alpha is reached. The red stays, as only alpha changes.
    Step(24 + 6);
    EXPECT_THAT(lamp->GetColor(), IsColor({1, 0, 0, 0.8f}));
    ExpectNothingOutlives(flicker);

    const Ref<Tween02> withoutWidget = Add<Tween02>(*AddObject());
    StepSeconds(8.1f);
    EXPECT_FALSE(withoutWidget->HasPendingCall());
}

TEST_F(TweenEffects, TwoGroupsCrossFadeInTurn)
{
    const Ref<Widget> a = AddBox(*root, "A", {}), b = AddBox(*root, "B", {}), c = AddBox(*root, "C", {});
    const auto alphas = [&] { return Vector3(a->Alpha(), b->Alpha(), c->Alpha()); };
    const Ref<Tween03> fader = Add<Tween03>(
        *AddObject(),
        R"({"m_alphaChangeInterval": [1, 9], "m_randomAlphaChangeInterval": false, "m_group2StartAlpha": -1})");
    fader->m_group1 = {a->Owner(), nullptr, b->Owner()};
    fader->m_group2 = {c->Owner(), c->Owner()}; // Listed twice, it still starts only one next cycle.
    c->Owner().SetActive(false);

    Step(60);
    EXPECT_TRUE(c->Owner().ActiveSelf());
    EXPECT_EQ(alphas(), Vector3(1, 1, 0));
    // The fade takes 6 steps, and 59 is one short of the next one-second wait, so its result still
    // stands. The 8 steps after that cover the fade back.
    Step(6 + 59);
    EXPECT_EQ(alphas(), Vector3(0, 0, 1));
    Step(8);
    EXPECT_EQ(alphas(), Vector3(1, 1, 0));

    fader->PlayTween();
    fader->StopAllTween();
    StepSeconds(2);
    EXPECT_EQ(alphas(), Vector3(1, 1, 0));

    fader->PlayTween();
    ExpectNothingOutlives(fader, {a, b, c});
}

TEST_F(TweenEffects, AJumpLandsWhereItsEndObjectStandsAtEachPlay)
{
    const Ref<TweenJump01> jump = Add<TweenJump01>(*AddObject(), R"({"m_autoPlay": true, "m_duration": 1})");
    // Set only after the jump was added, yet the flight heads for x 100 and is at 50 by half time.
    jump->m_endGameObject = AddObject({100, 0});
    int landings = 0;
    jump->OnAllPlayFinish.Add(Counting(landings));

    Step(30);
    EXPECT_EQ(PlaceOf(jump), Vector2(50, 250));
    Step(30);
    EXPECT_EQ(landings, 1);

    jump->m_endGameObject->GetTransform().SetLocalPosition({-40, 70, 0});
    jump->m_useWorld = true;
    jump->m_snapping = false;
    jump->PlayTween();
    Step(60);
    EXPECT_THAT(PlaceOf(jump), IsNear(Vector2(-40, 70), 0.01f));

    jump->PlayTween();
    ExpectNothingOutlives(jump);
    EXPECT_EQ(landings, 2);
}

TEST_F(TweenEffects, RangesRunBetweenTheMagnitudesOfTheirEnds)
{
    Random::Seed(1);
    std::set<int> counts;
    for (int i = 0; i < 50; ++i)
    {
        // The magnitudes 3.9 and 1.5 lose their fractions, which leaves 3 and 1, and both ends can
        // be drawn.
        counts.insert(GetRandomIntNumber({-3.9f, 1.5f}));
        EXPECT_THAT(GetRandomFloatNumber({-8, 3}), testing::AllOf(testing::Ge(3), testing::Le(8)));
    }
    EXPECT_THAT(counts, testing::ElementsAre(1, 2, 3));
}

TEST_F(TweenEffects, ScriptsReadSettingsAndHearOfFinishedTweens)
{
    SetLuaGlobal("configs", Add<TweenConfigArray>(*AddObject(), R"({"m_configArray": [{"time": 2, "ease": 4}]})"));
    // The first OnPlayedFinished runs before there is a listener and must cope with that, so heard
    // can only come from SendMessage. The array counts from 0, and an index outside it gives a
    // false value, not an error.
    RunLua(R"(
        assert(configs:GetFromArray(0).time == 2 and not configs:GetFromArray(1) and not configs:GetFromArray(-1))
        local go = configs.sceneObject
        local relay = go:AddComponent(TweenerEventDelegate)
        relay:OnPlayedFinished(go)
        relay.OnTweenerFinished:Add(function(sender) heard = sender end)
        go:SendMessage("OnPlayedFinished", go)
        assert(heard == go))");
}
