#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/tween/tweens.h"
#include "support/engine_test.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace
{
struct Lamp : Component
{
    Color color = Color::White;
};

struct DimmableLamp : Lamp
{
    float alpha = 1;
};

class Tweening : public EngineTest
{
protected:
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Lamp, Component>("Lamp").Field("color", &Lamp::color);
        types.Class<DimmableLamp, Lamp>("DimmableLamp")
            .Property(
                "alpha", [](DimmableLamp& lamp) { return lamp.alpha; },
                [](DimmableLamp& lamp, float value) { lamp.alpha = value; });
    }

    void SetUp() override
    {
        EngineTest::SetUp();
        ball = SceneObject::Create("Ball")->GetTransform();
    }

    Tween& MoveX(float to, float seconds = 1) { return Tweens::LocalMoveX(*ball, to, seconds).SetEase(Ease::Linear); }
    float X() const { return ball->LocalPosition().x; }

    Callback<void()> Note(std::string text)
    {
        return [this, text] { notes.push_back(text); };
    }

    /// In frames of a quarter second, which add up without rounding.
    void Pass(float seconds)
    {
        for (; seconds > 0; seconds -= 0.25f)
            engine->Step(0.25f);
    }

    /// Where the ball is after each of so many half seconds.
    std::vector<float> Track(int samples)
    {
        std::vector<float> track;
        while (samples-- > 0)
        {
            Pass(0.5f);
            track.push_back(X());
        }
        return track;
    }

    Ref<Transform> ball;
    std::vector<std::string> notes;
};
} // namespace

TEST_F(Tweening, ReadsItsStartAfterTheDelayEasesOutAndEndsExactly)
{
    const Ref<Tween> tween = Tweens::LocalMoveX(*ball, 0.1f, 1).SetDelay(0.5f).OnComplete(Note("done"));
    Pass(0.25f);
    ball->SetLocalPosition({400.1f, 7, 0});
    Pass(0.75f);
    EXPECT_THAT(ball->LocalPosition(), IsNear(Vector3(100.1f, 7, 0)));
    EXPECT_THAT(notes, ElementsAre());

    Pass(1);
    EXPECT_EQ(X(), 0.1f);
    EXPECT_THAT(notes, ElementsAre("done"));
    EXPECT_FALSE(tween);
}

TEST_F(Tweening, OnlyUnscaledTweensRunWhileTimeStands)
{
    Time::SetScale(0);
    MoveX(4);
    Tweens::Scale(*ball, Vector3(2, 0, 0), 1).SetRelative().SetUnscaled();
    Pass(1);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(ball->LocalScale(), Vector3(3, 1, 1));
}

TEST_F(Tweening, TweensAndSequencesLoopInThreeWays)
{
    const struct
    {
        LoopType type;
        std::vector<float> tween, sequence;
    } cases[] = {
        {LoopType::Restart, {2, 4, 6, 0, 2, 4, 6, 8, 8}, {1, 2, 5, 0, 1, 2, 5, 8, 8}},
        {LoopType::Yoyo, {2, 4, 6, 8, 6, 4, 2, 0, 0}, {1, 2, 5, 8, 5, 2, 1, 0, 0}},
        {LoopType::Incremental, {2, 4, 6, 8, 10, 12, 14, 16, 16}, {1, 2, 5, 8, 9, 10, 13, 16, 16}},
    };
    for (const auto& [type, tween, sequence] : cases)
    {
        SCOPED_TRACE(EnumeratorName(type));
        ball->SetLocalPosition({});
        MoveX(8, 2).SetLoops(2, type);
        EXPECT_EQ(Track(9), tween);

        ball->SetLocalPosition({});
        Tweens::Sequence().Append(MoveX(2)).Append(MoveX(8)).SetLoops(2, type);
        EXPECT_EQ(Track(9), sequence);

        // An outer sequence that runs backwards retraces the inner one's laps.
        ball->SetLocalPosition({});
        Tween& inner = Tweens::Sequence().Append(MoveX(2)).Append(MoveX(8)).SetLoops(2, type);
        Tweens::Sequence().Append(inner).SetLoops(2, LoopType::Yoyo);
        Pass(4);
        EXPECT_THAT(Track(8), ElementsAre(sequence[6], sequence[5], sequence[4], sequence[3], 5, 2, 1, 0));
    }
}

TEST_F(Tweening, ASequenceAppendsJoinsWaitsAndCallsInOrder)
{
    Tweens::Sequence()
        .AppendCallback(Note("first"))
        .Append(Tweens::LocalMoveX(*ball, 4, 1).OnComplete(Note("moved")))
        .Join(Tweens::LocalMoveY(*ball, 4, 1).SetDelay(0.5f))
        .AppendInterval(0.5f)
        .AppendCallback(Note("last"))
        .SetEase(Ease::Linear)
        .SetLoops(2)
        .OnComplete(Note("done"));
    Pass(1);
    EXPECT_EQ(ball->LocalPosition(), Vector3(4, 2, 0));
    Pass(0.75f);
    EXPECT_THAT(notes, ElementsAre("first", "moved"));
    Pass(2.25f);
    EXPECT_THAT(notes, ElementsAre("first", "moved", "last", "first", "moved", "last", "done"));
}

TEST_F(Tweening, ASequenceRefusesStepsItCannotPlay)
{
    TweenSequence &outer = Tweens::Sequence(), &inner = Tweens::Sequence();
    outer.Append(inner).AppendInterval(1);
    EXPECT_THROW(inner.Append(outer), ArgumentError);
    EXPECT_THROW(outer.Append(inner), ArgumentError);
    EXPECT_THROW(outer.Append(MoveX(1).SetLoops(Tween::Endless)), ArgumentError);
    Step();
    EXPECT_THROW(outer.AppendCallback(Note("late")), InvalidOperationError);
    Step();
    EXPECT_THAT(notes, ElementsAre());
}

TEST_F(Tweening, KillAndCompleteMatchByTargetOrIdOnly)
{
    float loose = 0;
    Tweens::Value([&] { return loose; }, [&](float value) { loose = value; }, 1, 1);
    Tweens::Sequence().Append(Tweens::LocalMoveY(*ball, 3, 1)).SetId(ball->Owner());
    Tweens::Scale(*ball, 5, 1).SetId("grow").OnComplete(Note("grown"));
    MoveX(8).SetId(*ball).SetDelay(9).OnComplete(Note("moved"));

    EXPECT_EQ(Tweens::Kill(nullptr) + Tweens::Complete(nullptr), 0);
    EXPECT_EQ(Tweens::Kill("grow"), 1);
    EXPECT_EQ(Tweens::Complete(ball), 1);
    EXPECT_EQ(ball->LocalPosition(), Vector3(8, 0, 0));
    EXPECT_THAT(notes, ElementsAre("moved"));

    EXPECT_EQ(Tweens::Complete(ball->Owner()), 1);
    EXPECT_EQ(ball->LocalPosition(), Vector3(8, 3, 0));
    Pass(1);
    EXPECT_EQ(ball->LocalScale(), Vector3(1));
    EXPECT_EQ(loose, 1);
}

TEST_F(Tweening, CallbacksMayKillCompleteAndStartTweens)
{
    MoveX(1, 0).OnComplete([&] {
        Tweens::Complete("second");
        Tweens::Kill(*ball);
        Tweens::LocalMoveY(*ball, 1, 0).OnComplete(Note("new"));
    });
    MoveX(2).SetId("second").OnComplete(Note("second"));
    MoveX(3).OnComplete(Note("killed"));
    Step(2);
    EXPECT_THAT(notes, ElementsAre("second", "new"));
    EXPECT_EQ(X(), 2);

    notes.clear();
    for (const auto end : {&Tween::Kill, &Tween::Complete})
    {
        TweenSequence& sequence = Tweens::Sequence();
        sequence.AppendCallback([&] { (sequence.*end)(); }).AppendCallback(Note("step")).Append(MoveX(X() + 1));
        sequence.OnComplete(Note("done"));
        Step(2);
    }
    EXPECT_THAT(notes, ElementsAre("step", "done"));
    EXPECT_EQ(X(), 3);
}

TEST_F(Tweening, EndsSilentlyWithItsTargetItsIdOrItsCompanion)
{
    const Ref<Tween> tweens[] = {
        MoveX(1).SetDelay(9),
        Tweens::Rotate(*ball, {0, 0, 90}, 1),
        Tweens::Sequence().AppendInterval(0.5f).AppendCallback(Note("step")).Append(MoveX(1)),
        Tweens::Sequence().AppendInterval(1).SetId(ball->Owner()),
        Tweens::Sequence().AppendInterval(1).EndWith(ball),
    };
    for (const Ref<Tween>& tween : tweens)
        tween->OnComplete(Note("done"));
    Step();
    DestroyImmediate(ball->Owner());
    Pass(2);
    EXPECT_THAT(notes, ElementsAre());
    EXPECT_THAT(tweens, testing::Each(testing::IsFalse()));
}

TEST_F(Tweening, LoopsOfNoLengthDoNotHang)
{
    Tweens::Sequence().AppendCallback(Note("lap")).SetLoops(Tween::Endless).SetId(1);
    MoveX(1, 0).SetLoops(Tween::Endless, LoopType::Yoyo);
    Tweens::Sequence().AppendInterval(1e-5f).SetLoops(INT_MAX).Complete();
    Tweens::Complete(1);
    Step(3);
    EXPECT_THAT(notes, ElementsAre("lap", "lap", "lap"));
}

TEST_F(Tweening, AFailureIsLoggedOnceAndTheOthersGoOn)
{
    MoveX(NAN).OnComplete(Note("broken"));
    Tweens::Sequence().AppendCallback([] { throw Error("oops"); }).AppendCallback(Note("after"));
    Pass(2);
    EXPECT_EQ(TakeErrors().size(), 2u);
    EXPECT_THAT(notes, ElementsAre("after"));
}

TEST_F(Tweening, RotatesInFourModes)
{
    const struct
    {
        RotateMode mode;
        Vector3 start, angles;
        Quaternion halfway;
    } cases[] = {
        {RotateMode::Fast, {0, 0, 10}, {0, 0, 330}, FromEuler({0, 0, -10})},
        {RotateMode::FastBeyond360, {0, 0, 10}, {0, 0, 450}, FromEuler({0, 0, 230})},
        {RotateMode::WorldAxisAdd, {0, 90, 0}, {0, 0, 60}, AngleAxis(30, {0, 0, 1}) * AngleAxis(90, {0, 1, 0})},
        {RotateMode::LocalAxisAdd, {0, 90, 0}, {0, 0, 60}, AngleAxis(90, {0, 1, 0}) * AngleAxis(30, {0, 0, 1})},
    };
    for (const auto& [mode, start, angles, halfway] : cases)
    {
        SCOPED_TRACE(EnumeratorName(mode));
        ball->SetEulerAngles(start);
        Tweens::LocalRotate(*ball, angles, 1, mode).SetEase(Ease::Linear);
        Pass(0.5f);
        EXPECT_LT(AngleBetween(ball->Rotation(), halfway), 0.1f);
        Tweens::Kill(ball);
    }
}

TEST_F(Tweening, BlendableTurnsAddUpAndALoopGivesBackWhatItAdded)
{
    Tweens::BlendableLocalRotateBy(*ball, {0, 0, 30}, 1);
    Tweens::BlendableLocalRotateBy(*ball, {0, 0, 40}, 2, RotateMode::WorldAxisAdd);
    Tweens::Sequence()
        .Append(Tweens::BlendableLocalRotateBy(*ball, {0, 0, 15}, 0.3f, RotateMode::LocalAxisAdd))
        .SetLoops(4, LoopType::Yoyo);
    Pass(2);
    EXPECT_NEAR(ball->EulerAngles().z, 70, 0.01f);
}

TEST_F(Tweening, JumpsInArcsAndFollowsPathsAtAnEvenPace)
{
    Tweens::LocalJump(*ball, {9, 0, 0}, 250, 2, 2, true).SetEase(Ease::Linear);
    for (const Vector3& expected : {Vector3(2, 250, 0), Vector3(5, 0, 0), Vector3(7, 250, 0), Vector3(9, 0, 0)})
    {
        Pass(0.5f);
        EXPECT_EQ(ball->LocalPosition(), expected);
    }

    Tweens::Path(*ball, {{9, 0, 0}, {10, 0, 0}, {10, 7, 0}}, 1).SetEase(Ease::Linear);
    Pass(0.5f);
    EXPECT_THAT(ball->Position(), IsNear(Vector3(10, 3, 0)));
    EXPECT_THROW(Tweens::Path(*ball, {}, 1), ArgumentError);
}

TEST_F(Tweening, TintsAndFadesWhateverDescribesAColourOrAnAlpha)
{
    const Ref<Lamp> plain = ball->Owner().AddComponent<Lamp>();
    const Ref<DimmableLamp> dimmable = ball->Owner().AddComponent<DimmableLamp>();
    Tweens::Tint(*plain, {1, 0, 0, 1}, 0.5f);
    Tweens::Fade(*plain, 0.25f, 1);
    Tweens::Fade(*dimmable, 0.5f, 1);
    Tweens::FadeColor(*dimmable, 0.75f, 1);
    Pass(1);
    EXPECT_EQ(plain->color, (Color{1, 0, 0, 0.25f}));
    EXPECT_EQ(dimmable->alpha, 0.5f);
    EXPECT_EQ(dimmable->color, (Color{1, 1, 1, 0.75f}));
    EXPECT_THROW(Tweens::Fade(*ball, 0, 1), ArgumentError);
}

TEST_F(Tweening, ScriptsChainTheCalls)
{
    SetLuaGlobal("ball", ball);
    RunLua(R"(
        score = 0
        Tweens.Sequence():SetId("show"):SetEase(Ease.Linear)
            :Append(Tweens.LocalMove(ball, Vector3(4, 0, 0), 1):SetLoops(3, LoopType.Yoyo))
            :Join(Tweens.Value(function() return score end, function(value) score = value end, 10, 1))
            :Append(Tweens.Path(ball, {Vector3(1, 1, 0), Vector3(2, 0, 0)}, 1):SetRelative())
            :OnComplete(function() done = true end)
    )");
    Pass(0.5f);
    RunLua("assert(score == 5 and Tweens.Complete('show') == 1 and score == 10 and done)");
    EXPECT_EQ(X(), 6);
    EXPECT_THAT(LuaError("Tweens.Sequence():SetId(0.5)"), HasSubstr("an object, an integer or a text"));
}

TEST_F(Tweening, ManyPlayOnBesideOnesThatWereKilledOrLostTheirTransforms)
{
    // More than the player fetches ahead, of every kind that reaches a transform and one that reaches callbacks.
    using Start = Tween& (*)(Transform&);
    const Start kinds[] = {
        [](Transform& ball) -> Tween& { return Tweens::LocalMoveX(ball, 4, 1); },
        [](Transform& ball) -> Tween& { return Tweens::Move(ball, Vector3(1, 2, 3), 1); },
        [](Transform& ball) -> Tween& { return Tweens::LocalJump(ball, Vector3(4, 0, 0), 2, 2, 1, true); },
        [](Transform& ball) -> Tween& { return Tweens::Sequence().Append(Tweens::Scale(ball, 2, 1)); },
        [](Transform& ball) -> Tween& { return Tweens::LocalPath(ball, std::vector(2, Vector3(1)), 1); },
        [](Transform& ball) -> Tween& { return Tweens::Rotate(ball, Vector3(0, 0, 90), 1); },
        [](Transform& ball) -> Tween& { return Tweens::BlendableLocalRotateBy(ball, Vector3(0, 0, 30), 1); },
        [](Transform&) -> Tween& { return Tweens::Value([] { return 0.0f; }, [](float) {}, 1, 1); },
    };
    std::vector<Ref<Transform>> balls;
    for (std::size_t i = 0; i < 10 * std::size(kinds); ++i)
    {
        const Ref<Transform> ball = SceneObject::Create("Ball")->GetTransform();
        const float delay = i / std::size(kinds) % 2 * 0.5f;
        kinds[i % std::size(kinds)](*ball).SetTarget(ball).SetDelay(delay).OnComplete(Note("done"));
        balls.push_back(ball);
    }
    Step();

    // The killed stay in the player's list until its next turn; some are still in their delay, the others mid-way.
    std::size_t lasting = 0;
    for (std::size_t i = 0; i < balls.size(); ++i)
    {
        if (i % 5 == 0)
            Tweens::Kill(balls[i]);
        else if (i % 7 == 0)
            DestroyImmediate(balls[i]->Owner());
        else
            ++lasting;
    }
    Pass(2);
    EXPECT_EQ(notes.size(), lasting);
}
