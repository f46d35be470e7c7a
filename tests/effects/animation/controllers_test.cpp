/*
 * Checks the components that play clips, animator states, eye blinks and particles on their own
 * schedule. The fixture builds objects whose clips slide them along x, so a position tells how far
 * a clip has come, and counting handlers tell how often an end was reported. Sixty steps make a
 * second, which turns the durations in the JSON fields into the frame counts used below.
 */
#include "effects/animation/animation_control01.h"
#include "effects/animation/animator_control01.h"
#include "effects/animation/eye_blink.h"
#include "effects/animation/particle_animator.h"
#include "platform/scene/clock.h"
#include "platform/scene/instantiate.h"
#include "support/clips.h"
#include "support/effect_test.h"

using testing::ElementsAre;

namespace
{
class Controllers : public EffectTest
{
protected:
    Ref<SceneObject> AddDancer() const
    {
        const Ref<SceneObject> dancer = AddObject();
        dancer->AddComponent<ClipPlayer>()->SetClips({SlideClip("Step", 0.5f), SlideClip("Bow", 1)});
        return dancer;
    }

    Ref<AnimatorControl01> AddRepeater(std::string_view fields) const
    {
        const Ref<SceneObject> object = AddObject();
        // The animator gets its only state before the control is added, so the control finds it
        // there from the start.
        object->AddComponent<Animator>()->layers = {{{{.name = "Idle", .clip = SlideClip("Step", 0.5f)}}}};
        return Add<AnimatorControl01>(*object, fields);
    }
};
} // namespace

TEST_F(Controllers, PlayTheNamedClipOrElseTheFirstAndEachHearOfItsEndOnce)
{
    const Ref<SceneObject> dancer = AddDancer();
    const Ref<AnimationControlBase> control = Add<AnimationControlBase>(*dancer);
    int ends = 0, endsOfTwin = 0;
    control->OnOncePlayFinish.Add(Counting(ends));
    Add<AnimationControlBase>(*dancer)->OnOncePlayFinish.Add(Counting(endsOfTwin));
    EXPECT_THAT(control->m_animationNameArray, ElementsAre("Step", "Bow"));

    EXPECT_TRUE(control->StartAnimation("Bow"));
    Step(30);
    // Half of the one-second clip has passed, so the slide is halfway to 100.
    EXPECT_NEAR(PlaceOf(control).x, 50, 0.01f);
    // Puts the object back on the clip's first pose without playing on: the 90 steps that follow
    // report no end.
    control->ResetInit("Bow", false);
    Step(90);
    EXPECT_EQ(PlaceOf(control).x, 0);

    // An unknown name falls back to the first clip, "Step", which ends within these 30 frames.
    EXPECT_TRUE(control->StartAnimation("Unknown"));
    Step(30);
    EXPECT_EQ(ends, 1);
    // Two controls share one clip player, and each must hear of the end exactly once.
    EXPECT_EQ(endsOfTwin, 1);
    EXPECT_FALSE(Add<AnimationControlBase>(*AddObject())->StartAnimation(""));
    // A copy must not gather the names a second time on top of the copied ones.
    EXPECT_THAT(Instantiate(control)->m_animationNameArray, ElementsAre("Step", "Bow"));
}

TEST_F(Controllers, RepeatAClipInBurstsUntilStopped)
{
    // Ranges with equal ends fix the random choices: a first wait of 1 second, then bursts of two
    // plays with 3 seconds between them.
    const Ref<AnimationControl01> control = Add<AnimationControl01>(*AddDancer(), R"({"m_activePlay": true,
        "m_playLoops": [2, 2], "m_playInterval": [3, 3], "m_fristRandomPlayInterval": [1, 1]})");
    std::vector<int> frames;
    control->OnOncePlayFinish.Add([&](const auto&) { return frames.push_back(Time::FrameCount()), false; });

    StepSeconds(7);
    // The first wait ends at frame 60 and a play lasts 30 frames, hence 90 and 120. The pause of
    // 180 frames and two more plays lead to 329 and 359.
    EXPECT_THAT(frames, ElementsAre(90, 120, 329, 359));
    EXPECT_EQ(PlaceOf(control).x, 0);

    control->StopAnimation("");
    // The next burst would start about 180 frames after frame 359, well within these five seconds,
    // so a count of 4 shows that the stop took hold.
    StepSeconds(5);
    EXPECT_EQ(frames.size(), 4);

    control->PlayAnimation();
    StepSeconds(2);
    ExpectNothingOutlives(control);
}

TEST_F(Controllers, ReplayAStateAndThenFreezeOnItsFirstPose)
{
    const Ref<AnimatorControl01> control = AddRepeater(R"({"m_loopTime": 3, "m_playSpeed": 2})");
    int plays = 0, ends = 0;
    control->OnOncePlayFinish.Add(Counting(plays));
    control->OnAllPlayFinish.Add(Counting(ends));
    Step(10);
    EXPECT_EQ(PlaceOf(control).x, 0);

    // At double speed the half-second clip takes 15 frames. After 45 frames two plays are reported
    // and the third stands at its end, x 100. A new start goes on with the loop that is left, so
    // one more play brings the final event and the first pose. A further start plays once and ends
    // again.
    for (const auto& [frames, totalPlays, totalEnds] : {std::tuple(45, 2, 0), {60, 3, 1}, {60, 4, 2}})
    {
        control->StartAnimator();
        Step(frames);
        EXPECT_EQ(plays, totalPlays);
        EXPECT_EQ(ends, totalEnds);
        EXPECT_EQ(PlaceOf(control).x, totalEnds ? 0 : 100);
    }
}

TEST_F(Controllers, HoldAStateAtItsEndForAHandlerThatTakesTheEvent)
{
    const Ref<AnimatorControl01> control = AddRepeater(R"({"m_loopTime": 3, "m_activePlay": true})");
    int plays = 0;
    // This handler answers true and so takes the event. The state is then held at its end, and the
    // event comes again in each of the 5 steps after the 30 of the clip.
    control->OnOncePlayFinish.Add(Counting(plays, true));
    Step(30 + 5);
    EXPECT_EQ(plays, 5);
    EXPECT_EQ(PlaceOf(control).x, 100);
}

TEST_F(Controllers, BlinkOpenAndClosedEyesUntilStopped)
{
    // A round is one second at rest and a one-second tween that reaches the opposite alpha
    // halfway. The checks thus fall at frames 60 and 90 of 120.
    for (const auto& [kind, atRest] : {std::pair("blinkClose", 0), {"blinkOpen", 1}})
    {
        const Ref<Widget> eyes = AddBox(*root, "Eyes", {});
        // Doubled braces stand for single ones in the format string; the lone pair takes the kind.
        const Ref<EyeBlink> blink = Add<EyeBlink>(
            eyes->Owner(),
            fmt::format(R"({{"blinkCate": "{}", "m_intervalMax": 1, "m_tweenMin": 1, "m_tweenMax": 1}})", kind));
        for (int round = 0; round < 2; ++round)
        {
            Step(60);
            EXPECT_NEAR(eyes->Alpha(), atRest, 0.06f);
            Step(30);
            EXPECT_NEAR(eyes->Alpha(), 1 - atRest, 0.06f);
            Step(30);
        }
        blink->StopBlink();
        // After 90 frames a running blink would be at the opposite alpha, so finding the resting
        // value proves the stop.
        Step(90);
        EXPECT_NEAR(eyes->Alpha(), atRest, 0.06f);

        blink->StartBlink();
        ExpectNothingOutlives(blink);
    }
}

TEST_F(Controllers, RunParticlesWhileTheGameIsPaused)
{
    const Ref<ParticleSystem> particles = Add<ParticleSystem>(*AddObject());
    const Ref<ParticleAnimator> animator = Add<ParticleAnimator>(particles->Owner());
    Time::SetScale(0);
    Step(30);
    // With the time scale at 0 the particles don't move by themselves; the animator has to drive
    // them.
    EXPECT_EQ(particles->ParticleCount(), 0);

    animator->Play();
    Step(30);
    EXPECT_EQ(particles->ParticleCount(), 5);
    Time::SetScale(1);
    Step(30);
    // Half a second paused and half a second at normal speed add up to about 1. If both the engine
    // and the animator advanced the particles, the time would be near 1.5.
    EXPECT_NEAR(particles->Time(), 1.01f, 1e-3f);

    // Playing without a particle system on the object must pass without an error.
    Add<ParticleAnimator>(*AddObject())->Play();
    Step();
}
