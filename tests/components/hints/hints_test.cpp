/*
 * Plays hints, a pointing hand and a circle, whose clips and journeys are checked frame by frame.
 * Half a second is 30 steps, so the step counts follow from the times in the clips and move lists.
 * The fixture builds a hint with its hand and clip player, and handlers add the name of a finished
 * clip to `events`. A hint hides by shrinking to scale zero and going back to its place, not by
 * being deactivated.
 */
#include "components/hints/circle_tip.h"
#include "components/hints/finger_tip.h"
#include "support/clips.h"
#include "support/effect_test.h"

using testing::ElementsAre;

namespace
{
class Hints : public EffectTest
{
protected:
    /// At (10, 20) and of scale 2, with clips of half a second that slide its hand.
    template <class T>
    Ref<T> AddHint(std::string_view fields)
    {
        const Ref<SceneObject> object = AddObject({10, 20});
        object->GetTransform().SetLocalScale(Vector3(2));
        hand = AddWidget<SpriteWidget>(*object, "Hand");
        object->AddComponent<ClipPlayer>()->SetClips(clips);

        const Ref<T> hint = Add<T>(*object, fields);
        // Hints made in one test share `events`, so a clip end that reached the wrong hint, or
        // came twice, would show as an extra entry.
        hint->OnPlayFinish.Add([this](const auto&, const std::string& clip) { events.push_back(clip); });
        return hint;
    }

    void SetUp() override
    {
        EffectTest::SetUp();
        for (const char* name : {"HandIn", "HandClick", "CircleTip"})
            clips.push_back(SlideClip(name, 0.5f, "Hand"));
    }

    /// Two steps: "HandIn" at (100, 0), then a glide of a second to "HandClick" at (200, 0).
    Ref<FingerTip> AddPlayList()
    {
        const Ref<FingerTip> tip = AddHint<FingerTip>(R"({"m_grounpType": "PlayList", "m_moveList": [
            {"clipName": "HandIn", "fadeOutHandTime": 0.2, "finishTime": 0.5},
            {"clipName": "HandClick", "time": 1, "ease": "Linear"}]})");
        tip->SetMoveToObject(AddObject({100, 0}), 0);
        tip->SetMoveToObject(AddObject({200, 0}), 1);
        tip->OnAllPlayFinish.Add([this](const auto&, const std::string& clip) { events.push_back("all " + clip); });
        return tip;
    }

    // Hints are made at scale 2, so this also tells that showing one brings back its own scale and
    // not simply one.
    static bool IsShown(const Ref<Hint>& hint) { return hint->GetTransform().LocalScale() == Vector3(2); }

    static void ExpectAtRest(const Ref<Hint>& hint)
    {
        EXPECT_EQ(hint->GetTransform().LocalScale(), Vector3(0));
        EXPECT_EQ(PlaceOf(hint), Vector2(10, 20));
        EXPECT_FALSE(hint->m_animation->IsPlaying());
    }

    std::vector<Ref<AnimationClip>> clips;
    Ref<SpriteWidget> hand;
    std::vector<std::string> events;
};
} // namespace

TEST_F(Hints, ShowOnTheirTargetEveryIntervalAndEachHearTheirOwnEndOnce)
{
    // The target is a child at (0, 50) of a shelf at (300, 0). The hints must appear at (300, 50),
    // so its place in its parent is not enough.
    const Ref<SceneObject> shelf = AddObject({300, 0}), target = SceneObject::Create("Toy", shelf->GetTransform());
    target->GetTransform().SetLocalPosition({0, 50, 0});
    const Ref<Hint> hints[] = {AddHint<FingerTip>(R"({"m_aniName": "HandClick", "m_moveToTipsObjectPlay": true})"),
                               AddHint<CircleTip>(R"({"m_moveToTipsObjectPlay": true})"),
                               AddHint<CircleTip>(R"({"m_moveToTipsObjectPlay": true})")};
    for (const Ref<Hint>& hint : hints)
        hint->m_tipsObjectList = {target};

    for (int round = 0; round < 2; ++round)
    {
        events.clear();
        // The interval is about 180 steps: after 177 nothing shows yet, five more bring the hints
        // up, and 29 more let the 30 steps of the clip run out. The second round has the same
        // counts, so the interval starts anew when the clip ends.
        Step(177);
        std::ranges::for_each(hints, ExpectAtRest);
        Step(5);
        for (const Ref<Hint>& hint : hints)
        {
            EXPECT_TRUE(IsShown(hint));
            EXPECT_THAT(PlaceOf(hint), IsNear(Vector2(300, 50)));
        }
        Step(29);
        EXPECT_THAT(events, ElementsAre("HandClick", "CircleTip", "CircleTip"));
    }
}

TEST_F(Hints, ASequenceTravelsBetweenItsClips)
{
    const Ref<FingerTip> tip = AddHint<FingerTip>(R"({"m_grounpType": "SequeneGroup",
        "m_nameList": ["HandIn", "HandClick"], "m_moveList": [{"clipName": "HandIn", "time": 0.5, "ease": "Linear"}]})");
    tip->m_fromList = {AddObject({-100, 0})};
    tip->SetMoveToObject(AddObject({100, 0}), 0);
    tip->OnBeforePlay.Add([&](const auto&, const std::string& clip) { events.push_back("before " + clip); });
    const Ref<Panel> panel = tip->Owner().AddComponent<Panel>();
    panel->SetAlpha(0);

    tip->ActiveUpdate(false, true);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(-100, 0)));
    EXPECT_EQ(panel->Alpha(), 1);
    // The first clip takes 30 steps at (-100, 0). The journey to (100, 0) takes another 30, so 15
    // of them lead to the middle, x 0.
    Step(30 + 15);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(0, 0)));
    Step(16);
    EXPECT_TRUE(tip->m_animation->IsPlaying("HandClick"));
    Step(30);
    ExpectAtRest(tip);
    // OnBeforePlay is raised for the start of the sequence and not again before its second clip.
    EXPECT_THAT(events, ElementsAre("before HandIn", "HandIn", "HandClick"));

    // With no time for the journey, the hint is at its goal and plays the second clip as soon as
    // the first is over.
    tip->m_moveList[0]->time = 0;
    tip->Play();
    // The clips of the first run have slid the hand away, and a new start has to put it back.
    EXPECT_EQ(PlaceOf(hand), Vector2(0, 0));
    Step(30);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(100, 0)));
    EXPECT_TRUE(tip->m_animation->IsPlaying("HandClick"));
}

TEST_F(Hints, APlayListFinishesFadesAndMovesOnStepByStep)
{
    const Ref<FingerTip> tip = AddPlayList();
    tip->SetFinishObject(AddObject({0, 0}), 0);
    tip->Play();
    // Replaying by interval is shut off while the list runs and opens again at its end, or the
    // list could be started over in the middle.
    EXPECT_FALSE(tip->m_updateOpen);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(100, 0)));

    // Thirty steps of the clip are followed by 30 for the finishing move to (0, 0). The fade of
    // 0.2 seconds, 12 steps, begins only after that.
    Step(30 + 30);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(0, 0)));
    EXPECT_EQ(hand->Alpha(), 1);
    Step(12);
    EXPECT_EQ(hand->Alpha(), 0);
    // Half of the one-second glide from (0, 0) to (200, 0) leads to x 100. The other half and the
    // last clip take the 60 steps below.
    Step(30);
    EXPECT_THAT(PlaceOf(tip), IsNear(Vector2(100, 0), 0.01f));
    Step(30 + 30);
    ExpectAtRest(tip);
    EXPECT_THAT(events, ElementsAre("HandIn", "all HandClick", "HandClick"));
    EXPECT_TRUE(tip->m_updateOpen);
}

TEST_F(Hints, APlayListDoesNotGoOnAfterAStopOrItsDestruction)
{
    const Ref<FingerTip> tip = AddPlayList();
    tip->Play();
    // After 35 steps the first clip is over and the second step has not begun, so only the pending
    // continuation is left to be cancelled.
    Step(35);
    tip->Stop(true, true);
    StepSeconds(5);
    ExpectAtRest(tip);
    EXPECT_THAT(events, ElementsAre("HandIn"));

    tip->Play();
    Step(35);
    ExpectNothingOutlives(tip, {hand});
}

TEST_F(Hints, TellScriptsWhetherThereIsAnythingToShow)
{
    SetLuaGlobal("tip", AddHint<FingerTip>(R"({"m_useTipsObject": true, "m_isDrag": true})"));
    // A hint that needs tip objects and is for dragging can play only with an object listed and
    // `m_dragTips` set; taking either away forbids it. Without the need for objects the empty list
    // no longer matters. A random group without names plays nothing, while a clip asked for by
    // name still plays.
    RunLua(R"(
        assert(not tip.m_updateOpen, "nothing to replay without a clip name")
        local toy = SceneObject("Toy")
        tip.m_tipsObjectList = {toy};  assert(not tip:CanPlay())
        tip.m_dragTips = true;         assert(tip:CanPlay())
        tip:RemoveTipsObject(toy);     assert(not tip:CanPlay())
        tip.m_useTipsObject = false;   assert(tip:CanPlay())

        tip.m_grounpType = FingerTip.GrounpType.RandomGroup
        tip:Play();                    assert(not tip.m_animation.isPlaying)
        tip:PlayAnimation("HandIn", false))");
    Step(30);
    EXPECT_THAT(events, ElementsAre("HandIn"));
}
