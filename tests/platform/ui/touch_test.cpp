/*
 * Drives simulated fingers over widgets and checks which messages the touches send, what they land
 * on and how a scroll view moves under them. In UiTouches, a Listener on a box turns what it hears
 * into lines of text in State<Heard>, which a test takes and compares in order, while the
 * onMessage hook lets it act on the touch in the middle of a message. Scrolling reads the view's
 * position instead, along with the notices that its three events append. Movement goes on from
 * frame to frame, so the number of steps between press, move and release is part of what is
 * tested.
 */
#include "platform/reflect/registry.h"
#include "platform/ui/button.h"
#include "platform/ui/panel_spring.h"
#include "support/ui_test.h"

using testing::ElementsAre, testing::IsEmpty;

namespace
{
struct Heard
{
    std::vector<std::string> messages;
    // Does nothing by default, since Hear calls it unconditionally and an empty std::function
    // would throw.
    std::function<void(const std::string&)> onMessage = [](const std::string&) {};
};

struct Listener : Component
{
    void Hear(std::string_view message)
    {
        // Recorded before the hook runs, because a hook may look at messages.back() to see what
        // has just arrived.
        State<Heard>().messages.push_back(fmt::format("{} {} {}", Name(), message, UiCamera::CurrentTouchId()));
        State<Heard>().onMessage(std::string(message));
    }
};

class UiTouches : public UiTest
{
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Listener, Component>("Listener")
            .Message("OnPress", [](Listener& self, bool pressed) { self.Hear(pressed ? "press" : "release"); })
            .Message("OnDragStart", [](Listener& self) { self.Hear("start"); })
            .Message("OnDrag", [](Listener& self, Vector2 delta) { self.Hear(fmt::format("drag({:.0f})", delta.x)); })
            .Message("OnDragEnd", [](Listener& self) { self.Hear("end"); })
            .Message("OnClick", [](Listener& self) { self.Hear("click"); })
            .Message("OnDoubleClick", [](Listener& self) { self.Hear("double"); });
    }

protected:
    static Ref<Listener> AddListener(SceneObject& parent, std::string name, Vector2 position)
    {
        return AddBox(parent, std::move(name), position)->Owner().AddComponent<Listener>();
    }

    // Empties the list as well, so a second check in the same test sees only what came after the
    // first.
    static std::vector<std::string> TakeMessages() { return std::exchange(State<Heard>().messages, {}); }

    Finger finger{*this};
};

TEST_F(UiTouches, SendTheirMessagesInOrder)
{
    AddListener(*root, "a", {});
    // Three steps of 4 pixels: the first is too short to start a drag, the second starts it and
    // reports all 8 so far, the third adds 4. A drag of 12 still ends in a click, so the tap after
    // it counts as a double one.
    finger.Swipe({700, 384}, {712, 384}, 3);
    finger.Tap({700, 384});
    EXPECT_THAT(TakeMessages(),
                ElementsAre("a press 0", "a start 0", "a drag(8) 0", "a drag(4) 0", "a end 0", "a release 0",
                            "a click 0", "a press 0", "a release 0", "a click 0", "a double 0"));
    EXPECT_FALSE(UiCamera::CurrentTouch());

    finger.Swipe({660, 384}, {710, 384}, 1);
    EXPECT_THAT(TakeMessages(), testing::Not(testing::Contains("a click 0")));
}

TEST_F(UiTouches, OfTwoFingersAreKeptApart)
{
    const Ref<Listener> a = AddListener(*root, "a", {-200, 0}), b = AddListener(*root, "b", {200, 0});
    Finger second(*this, 7);
    finger.Press(PixelOf(*a));
    second.Press(PixelOf(*b));
    // The touch stays with the box it was pressed on: a hears the drag of 400, and b, now under
    // the finger, hears nothing of it.
    finger.MoveTo(PixelOf(*b));
    second.Release();
    // With its target gone, the first finger's release must pass without a message or a crash.
    DestroyImmediate(a->Owner());
    finger.Release();
    EXPECT_THAT(TakeMessages(),
                ElementsAre("a press 0", "b press 7", "a start 0", "a drag(400) 0", "b release 7", "b click 7"));
}

TEST_F(UiTouches, CanBeHandedOverOrDropped)
{
    AddListener(*root, "a", {});
    const Ref<Listener> heir = AddListener(*root, "heir", {300, 0});
    State<Heard>().onMessage = [&](const std::string&) {
        // Compares the whole line, name included, so that the heir's own start does not hand the
        // touch over again.
        if (State<Heard>().messages.back() == "a start 0")
            UiCamera::CurrentTouch()->HandOver(heir->Owner());
    };
    finger.Swipe({680, 384}, {780, 384}, 2);
    EXPECT_THAT(TakeMessages(), ElementsAre("a press 0", "a start 0", "heir start 0", "heir drag(50) 0", "heir end 0",
                                            "heir release 0"));

    // Dropped during the press, the touch sends no start, drag, end or release afterwards.
    State<Heard>().onMessage = [](const std::string&) { UiCamera::CurrentTouch()->Drop(); };
    finger.Swipe({680, 384}, {690, 384}, 1);
    EXPECT_THAT(TakeMessages(), ElementsAre("a press 0"));
}

TEST_F(UiTouches, LandOnTheTopmostWidgetThatIsShownAndElseInTheWorld)
{
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform().SetPosition({0, 0, -10});
    SceneObject::Create("wall")->AddComponent<BoxCollider>()->size = {100, 100, 1};

    const Ref<Widget> upper = AddBox(*root, "upper", {}, {400, 100});
    AddBox(*root, "lower", {}, {400, 100})->SetDepth(-1);
    const Ref<ScrollView> view = AddScrollView({100, 100});
    AddBox(view->Owner(), "clipped", {}, {800, 100})->SetDepth(-5);

    const auto picked = [&](float x) { return UiCamera::Pick(PixelOf({x, 0}))->Name(); };
    // The view reaches 50 to each side. At 40 its content wins despite the lowest depth, -5; at 60
    // that content is clipped away though its box reaches 400; at 300 the boxes of 400 have ended
    // too, which leaves the wall.
    EXPECT_EQ(picked(40), "clipped");
    EXPECT_EQ(picked(60), "upper");
    EXPECT_EQ(picked(300), "wall");

    view->GetPanel().SetAlpha(0);
    EXPECT_EQ(picked(40), "upper");
}

TEST_F(UiTouches, ClickAButtonOfAScript)
{
    SetLuaGlobal("button", AddBox(*root, "button", {})->Owner().AddComponent<Button>());
    RunLua("button.OnClicked:Add(function() print('clicked'); button:SetTouchable(false) end)");
    finger.Press(PixelOf({0, 0}));
    EXPECT_LT(ColorAt({}).r, 0.9f);
    finger.Release();
    // The first click made the button untouchable, so this tap must not print a second line.
    finger.Tap(PixelOf({0, 0}));
    EXPECT_THAT(ColorAt({}), IsColor(Red));
    EXPECT_THAT(Logged(), ElementsAre("clicked"));
}

/// A view of 400 over content of 2,000, both centred: it can move 800 either way.
class Scrolling : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        view = AddScrollView({400, 200});
        content = AddBox(view->Owner(), "content", {}, {2000, 200});
        content->Owner().AddComponent<ScrollDragRelay>();
        view->OnDragStarted.Add([this] { notices.push_back("started"); });
        view->OnDragFinished.Add([this] { notices.push_back("finished"); });
        view->OnStoppedMoving.Add([this] { notices.push_back("stopped"); });
        Step();
    }

    float X() const { return view->GetTransform().LocalPosition().x; }

    Ref<ScrollView> view;
    Ref<Widget> content;
    std::vector<std::string> notices;
    Finger finger{*this};
};

TEST_F(Scrolling, FollowsTheFingerAndStaysWhenItRestsBeforeLifting)
{
    finger.Press(PixelOf({0, 0}));
    finger.MoveTo(PixelOf({150, 60}), 5);
    // A second finger moves the other way while the first holds the view, and must not shift it.
    Finger(*this, 1).Swipe(PixelOf({0, 0}), PixelOf({-100, 0}));
    // The rest lets the speed of the drag die away; released at once, the view would coast on past
    // 150.
    StepSeconds(0.3f);
    finger.Release();
    StepSeconds(1);

    EXPECT_THAT(view->GetTransform().LocalPosition(), IsNear(Vector3(150, 0, 0), 0.5f));
    EXPECT_THAT(notices, ElementsAre("started", "finished", "stopped"));
    EXPECT_THAT(ColorAt({-190, 0}), IsColor(Red));
    EXPECT_EQ(ColorAt({210, 0}).r, 0);
}

TEST_F(Scrolling, AFlingCoastsOvershootsSoftlyAndComesToRestInsideTheBounds)
{
    finger.Swipe(PixelOf({180, 0}), PixelOf({-180, 0}), 5);
    float farthest = 0;
    for (int frame = 0; frame < 180; ++frame, Step())
        farthest = std::min(farthest, X());

    // Past the end at -800 by more than 5, so the overshoot shows, but by less than 150.
    EXPECT_THAT(farthest, testing::AllOf(testing::Lt(-805), testing::Gt(-950)));
    EXPECT_NEAR(X(), -800, 0.01f);
    EXPECT_THAT(notices, ElementsAre("started", "finished", "stopped"));
}

TEST_F(Scrolling, AFlingOutlastsAnIdleFingerAndAnnouncesItsStopWhenCaught)
{
    Finger idle(*this, 1);
    finger.Press(PixelOf({50, 0}));
    idle.Press(PixelOf({-100, 0}));
    finger.MoveTo(PixelOf({-50, 0}), 5);
    finger.Release();
    idle.Release();
    // Taken once both fingers are up, so the movement measured next is coasting alone.
    const float released = X();
    Step(5);
    EXPECT_LT(X(), released - 10);

    finger.Press(PixelOf({0, 0}));
    const float caught = X();
    Step(5);
    // Holding the view still is no new drag, and the stop is announced only after the finger
    // lifts.
    EXPECT_THAT(notices, ElementsAre("started", "finished"));
    finger.Release();
    StepSeconds(1);
    EXPECT_EQ(X(), caught);
    EXPECT_THAT(notices, ElementsAre("started", "finished", "stopped"));
}

TEST_F(Scrolling, YieldsAtTheEndAndSpringsBackEvenWhenTheReleaseIsLost)
{
    view->ResetPosition();
    EXPECT_NEAR(X(), 800, 0.01f);
    finger.Press(PixelOf({-100, 0}));
    finger.MoveTo(PixelOf({100, 0}), 20);
    // The finger went 200 past the end, but the view gave way by only 40 to 110.
    EXPECT_THAT(X(), testing::AllOf(testing::Gt(840), testing::Lt(910)));

    // Without the relay the view never hears of the release, and must find its way back by itself.
    DestroyImmediate(content->GetComponent<ScrollDragRelay>());
    finger.Release();
    StepSeconds(2);
    EXPECT_NEAR(X(), 800, 0.01f);
}

TEST_F(Scrolling, ContentSmallerThanTheViewGoesBackToWhereItRested)
{
    content->SetWidth(100);
    finger.Swipe(PixelOf({0, 0}), PixelOf({100, 0}));
    StepSeconds(2);
    EXPECT_NEAR(X(), 0, 0.01f);
}

TEST_F(Scrolling, TheBarAndTheViewFollowEachOther)
{
    const Ref<Widget> track = AddBox(*root, "track", {0, -200}, {400, 20});
    const Ref<ScrollBar> bar = track->Owner().AddComponent<ScrollBar>();
    bar->thumb = AddWidget<Widget>(track->Owner());
    view->SetScrollBar(bar);
    EXPECT_FLOAT_EQ(bar->Value(), 0.5f);

    bar->SetValue(2);
    EXPECT_NEAR(X(), -800, 0.01f);
    // The thumb's centre runs from -150 to 150, so -75 is a value of 0.25, and 800 - 0.25 * 1600 =
    // 400.
    finger.Tap(PixelOf({-75, -200}));
    EXPECT_NEAR(X(), 400, 0.1f);

    // Setting the value it has leaves a view beyond its end alone.
    PanelSpring::Begin(view->Owner(), {900, 0, 0}, 20);
    StepSeconds(1);
    // At 900 the bar already reads 0, the value that stands for 800; writing it back would pull
    // the view to 800.
    bar->SetValue(0);
    EXPECT_EQ(X(), 900);
    EXPECT_EQ(bar->thumb->GetTransform().LocalPosition().x, -150);
}
} // namespace
