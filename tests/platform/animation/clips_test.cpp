/*
 * Plays animation clips through ClipPlayer and Animator and checks the values they set and the
 * events they send. Tests count time in frames of a sixtieth of a second, so 30 steps are half a
 * second. A Listener component on the animated object records what it hears and may react in the
 * middle of a frame, by stopping, restarting or destroying the player. SlideClip moves x from 0 to
 * 100 over its length, so x reads as the percentage played.
 */
#include "support/clips.h"

#include "platform/animation/animator.h"
#include "platform/animation/clip_player.h"
#include "platform/assets/resources.h"
#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/instantiate.h"
#include "support/engine_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
struct Listener : Component
{
    void Hear(std::string text)
    {
        // The text is stored before the reaction runs, so it is kept even if the reaction destroys
        // the object.
        heard.push_back(text);
        if (react)
            react();
    }

    std::vector<std::string> heard;
    std::function<void()> react;
};

class Clips : public EngineTest
{
protected:
    void DescribeTestTypes(Registry& types) override
    {
        // Clips name their event's handler as text, so "Hear" has to be registered to be found.
        types.Class<Listener, Component>("Listener").Message("Hear", &Listener::Hear);
    }

    void SetUp() override
    {
        EngineTest::SetUp();
        object = SceneObject::Create();
        listener = object->AddComponent<Listener>();
        player = object->AddComponent<ClipPlayer>();
    }

    void TearDown() override
    {
        // The references are let go while the engine still exists, before the base class takes it
        // down.
        object = nullptr, listener = nullptr, player = nullptr;
        EngineTest::TearDown();
    }

    float X() const { return object->GetTransform().LocalPosition().x; }

    // The events are listed out of order on purpose: they must be sent by time. There are no
    // curves, so the last event, at 0.3 seconds, sets the length.
    static Ref<AnimationClip> Chimes(bool loops)
    {
        return ClipFromJson("Chimes", fmt::format(R"({{"loops": {}, "events":
            [[0.3, "Hear", "end"], [0, "Hear", "start"], [0.1, "Hear", "middle"]]}})",
                                                  loops));
    }

    Ref<SceneObject> object;
    Ref<Listener> listener;
    Ref<ClipPlayer> player;
};
} // namespace

TEST_F(Clips, DriveTheDescribedMembersOfEachCopyOfATemplate)
{
    // The two keys of "enabled" share the time 0.9, which makes a sudden switch from 1 to 0.
    // "Renderer" must also find the SpriteRenderer, and the curve for the missing child must do no
    // harm.
    AddBuiltIn("Wave.clip", R"({"curves": [
        {"path": "Hand", "member": "localEulerAngles.x", "keys": [[0, 0], [1, 240]]},
        {"path": "Hand", "member": "localEulerAngles.y", "keys": [[0, 10]]},
        {"path": "Hand", "member": "localEulerAngles.z", "keys": [[0, 0]]},
        {"path": "Hand", "type": "SpriteRenderer", "member": "color.a", "keys": [[0, 0], [1, 1, "InQuad"]]},
        {"path": "Hand", "type": "Renderer", "member": "sortingOrder", "keys": [[0, 0], [1, 8]]},
        {"path": "Hand", "type": "Renderer", "member": "enabled", "keys": [[0.9, 1], [0.9, 0]]},
        {"path": "Missing", "member": "localScale.x", "keys": [[0, 2]]}]})");
    AddBuiltIn("Waver.prefab", R"({
        "components": [{"type": "ClipPlayer", "clips": ["Assets/Resources/Wave.clip"], "playOnEnable": true}],
        "children": [{"name": "Hand", "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]}]})");
    const Ref<SceneObject> waver = Instantiate(Resources::Load<SceneObject>("Waver"));
    const Ref<SpriteRenderer> hand = waver->GetComponentInChildren<SpriteRenderer>();

    Step(30);
    // At half time x is 120, half of 240. The numbers are interpolated as they stand, not along
    // the shorter turn, which would give -60.
    EXPECT_LT(AngleBetween(hand->GetTransform().LocalRotation(), FromEuler({120, 10, 0})), 0.1f);
    // InQuad squares the progress: 0.5 * 0.5 = 0.25. Red has no curve and keeps its value.
    EXPECT_NEAR(hand->color.a, 0.25f, 1e-4f);
    EXPECT_EQ(hand->color.r, 1);
    EXPECT_EQ(hand->sortingOrder, 4);
    EXPECT_TRUE(hand->Enabled());

    SetLuaGlobal("waver", waver);
    RunLua("clips = waver:GetComponent(ClipPlayer); assert(clips:IsPlaying('Wave')); clips:GetState('Wave').speed = 2");
    // At double speed 15 frames cover the remaining half second, so the clip reaches its end and
    // stops.
    Step(15);
    EXPECT_EQ(hand->color.a, 1);
    EXPECT_FALSE(hand->Enabled());
    RunLua("assert(not clips.isPlaying and not clips:Play('Unknown'))");
}

TEST_F(Clips, RefuseCurvesThatCanDriveNothing)
{
    // In turn: a vector without a component, a component that does not exist, two members that
    // cannot be driven, an unknown type, no keys, and keys that run backwards in time. Equal times
    // are allowed, as the wave clip above shows.
    for (const char* curve :
         {R"("member": "localPosition", "keys": [[0, 1]])", R"("member": "localPosition.q", "keys": [[0, 1]])",
          R"("member": "worldScale.x", "keys": [[0, 1]])", R"("member": "Rotate", "keys": [[0, 1]])",
          R"("type": "Nothing", "member": "enabled", "keys": [[0, 1]])", R"("member": "enabled", "keys": [])",
          R"("member": "enabled", "keys": [[1, 0], [0, 1]])"})
        EXPECT_THROW(ClipFromJson("Bad", fmt::format(R"({{"curves": [{{{}}}]}})", curve)), FormatError) << curve;
}

TEST_F(Clips, SendEachEventOnceAndMayBeRestartedByTheLast)
{
    player->AddClip(*Chimes(false));
    player->Play("Chimes");
    // 17 frames are 0.283 seconds, just short of the last event at 0.3. The next frame reaches it.
    Step(17);
    EXPECT_THAT(listener->heard, ElementsAre("start", "middle"));

    // The handler calls Play while the clip is ending. The end of the old run must not stop the
    // new one.
    listener->react = [&] { player->Play("Chimes"); };
    Step();
    EXPECT_THAT(listener->heard, ElementsAre("start", "middle", "end"));

    listener->react = nullptr;
    Step(60);
    EXPECT_THAT(listener->heard, ElementsAre("start", "middle", "end", "start", "middle", "end"));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(Clips, SendTheirEventsInEveryLapUntilAHandlerEndsThem)
{
    player->AddClip(*Chimes(true));
    player->Play("Chimes");
    Step(30);
    // Half a second is one lap of 0.3 and 0.2 of the next, which passes the events at 0 and 0.1
    // again.
    EXPECT_THAT(listener->heard, ElementsAre("start", "middle", "end", "start", "middle"));

    // Destroying the object has to come last, since the player goes with it.
    for (const auto& end :
         std::vector<std::function<void()>>{[&] { player->Stop(); }, [&] { DestroyImmediate(object); }})
    {
        player->Stop();
        player->Play("Chimes");
        // Play itself sends nothing. The events come with the next step, so clearing here loses
        // none.
        listener->heard.clear();
        listener->react = end;
        // One long frame makes both "start" and "middle" due. After the reaction to the first, the
        // second must not be sent.
        engine->Step(0.2f);
        EXPECT_THAT(listener->heard, ElementsAre("start"));
    }
}

TEST_F(Clips, SendAnAddedEventOnlyToItsReceiverEvenWhenAnotherStopsTheClip)
{
    const Ref<AnimationClip> clip = SlideClip("Slide", 0.5f);
    const Ref<Listener> second = object->AddComponent<Listener>();
    const Ref<ClipPlayer> other = SceneObject::Create()->AddComponent<ClipPlayer>();
    // Both players share one clip, but the events are added to the state of the first. If they
    // ended up in the clip, the other player would send them too.
    for (const Ref<ClipPlayer>& each : {player, other})
    {
        each->AddClip(*clip);
        each->Play("Slide");
    }
    player->GetState("Slide")->AddEvent(*listener, {0.5f, "Hear", "first"});
    player->GetState("Slide")->AddEvent(*second, {0.5f, "Hear", "second"});
    listener->react = [&] { player->Stop(); };

    Step(40);
    EXPECT_THAT(listener->heard, ElementsAre("first"));
    // Both events are due at 0.5. The first handler stops the player, yet the second receiver
    // still gets its own.
    EXPECT_THAT(second->heard, ElementsAre("second"));
    EXPECT_EQ(X(), 100);
}

TEST_F(Clips, AnAnimatorStateOfNegativeSpeedPlaysFromItsEnd)
{
    const Ref<Animator> animator = object->AddComponent<Animator>();
    const Ref<AnimationClip> clip = SlideClip("Slide", 1);
    // A state lists its name, clip, speed and the state that follows it.
    animator->layers = {{{{"Close", clip, -1, "Open"}, {"Open", clip, 1, "Close"}}}};
    // After a quarter of a second, "Close" has run back from 100 to 75 and "Open" forward to 25.
    // NormalizedTime is 0.25 for both, as it measures progress and not the place in the clip. The
    // 45 further frames complete the second and lead to the next state.
    for (const auto& [state, x] : {std::pair("Close", 75), {"Open", 25}, {"Close", 75}})
    {
        Step(15);
        EXPECT_EQ(animator->CurrentState(), state);
        EXPECT_NEAR(X(), x, 0.01f);
        EXPECT_NEAR(animator->NormalizedTime(), 0.25f, 1e-4f);
        Step(45);
    }
}

TEST_F(Clips, AnAnimatorShowsItsFirstClipFromItsCreationAndMovesThroughItsStates)
{
    const Ref<Transform> arm = SceneObject::Create("Arm", object->GetTransform())->GetTransform();
    object->GetTransform().SetLocalPosition({7, 0, 0});
    object->SetActive(false);
    const Ref<Animator> animator = object->AddComponent<Animator>();
    animator->layers = {{{{"Walk", SlideClip("Slow", 2), 1, ""}, {"Hop", SlideClip("Quick", 1), 2, "Walk"}}},
                        {{{"", SlideClip("Wave", 1, "Arm"), 1, ""}}}};
    EXPECT_EQ(animator->CurrentClip()->Name(), "Slow");
    object->SetActive(true);
    // Switching the object on applies the start of the first clip without a step, replacing the 7
    // set above.
    EXPECT_EQ(X(), 0);

    animator->speed = 2;
    Step(45);
    // 45 frames at double speed are 1.5 seconds: 75 percent of the clip of 2 seconds. The arm's
    // clip lasts 1 second, so it rests at 100 while its normalized time runs on to 1.5.
    EXPECT_NEAR(X(), 75, 0.01f);
    EXPECT_EQ(arm->LocalPosition().x, 100);
    EXPECT_NEAR(animator->NormalizedTime(1), 1.5f, 1e-4f);

    animator->speed = 1;
    // "Quick" is the name of the clip, not of its state "Hop", and Play accepts it.
    EXPECT_TRUE(animator->Play("Quick", 0, 0.5f));
    animator->Advance(0);
    EXPECT_EQ(X(), 50);
    // Half of the clip is left, and at speed 2 it takes 0.25 seconds or 15 frames. After 14 the
    // state is still "Hop".
    Step(14);
    EXPECT_EQ(animator->CurrentState(), "Hop");
    Step();
    EXPECT_EQ(animator->CurrentState(), "Walk");

    // "Hop" exists only in layer 0, so the call for layer 1 is refused with a warning.
    EXPECT_FALSE(animator->Play("Hop", 1));
    EXPECT_THAT(Logged(LogType::Warning), ElementsAre(HasSubstr("Hop")));
}
