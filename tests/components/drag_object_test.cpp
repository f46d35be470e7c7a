/*
 * Simulated fingers press, drag and release a box that carries a DragObject, and the checks look
 * at its events, position, scale and depth. Handlers in Lua note the event names in `heard`;
 * TakeHeard reads and empties that list, so an expectation covers what happened since the last
 * reading. Time passes only as a test steps the frames, which is why a check may stand between a
 * release and the end of the way back. Later tests add other pieces, a 3D toy, followers or a
 * relay to the same scene.
 */
#include "components/touch/drag_object.h"

#include "components/touch/follow_moving.h"
#include "components/touch/follow_touch.h"
#include "platform/tween/tweens.h"
#include "support/ui_test.h"

using testing::ElementsAre;

namespace
{
/// A piece at (100, 50) of depth 5, which scripts know as `drag`. Its events note themselves in `heard`, and answer
/// what `vetoes` has under their name.
class Dragging : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        piece = AddBox(*root, "piece", Home);
        piece->SetDepth(5);
        drag = piece->Owner().AddComponent<DragObject>();
        SetLuaGlobal("drag", drag);
        // A name is noted only when it differs from the last one, so a run of OnMoving counts once
        // however many steps a move takes. A name that `vetoes` lacks is answered with nil, which
        // leaves the event unhandled.
        RunLua(R"(
            heard, vetoes = {}, {}
            for _, name in ipairs({ "OnTouchBegin", "OnTouchEnd", "OnMoveBegin", "OnMoving", "OnMoveEnd", "OnGoBack", "OnClick" }) do
                drag[name]:Add(function()
                    if heard[#heard] ~= name then heard[#heard + 1] = name end
                    return vetoes[name]
                end)
            end)");
    }

    std::string TakeHeard()
    {
        const std::string heard = EvalLua<std::string>("table.concat(heard, ' ')");
        RunLua("heard = {}");
        return heard;
    }

    Vector2 Position() const { return piece->GetTransform().LocalPosition(); }

    // The depth and the scale are part of being at rest: a lift that is undone only in part would
    // leave the piece at home but still above its neighbours or enlarged.
    void ExpectAtRest()
    {
        EXPECT_THAT(Position(), IsNear(Home, 0.01f));
        EXPECT_THAT(piece->GetTransform().LocalScale(), IsNear(Vector3(1)));
        EXPECT_EQ(piece->Depth(), 5);
        EXPECT_TRUE(drag->IsGoback() && !drag->IsTouched());
    }

    static constexpr Vector2 Home{100, 50};
    Ref<Widget> piece;
    Ref<DragObject> drag;
    Finger finger{*this}, second{*this, 1};
};

TEST_F(Dragging, ATapLiftsThePieceAndClicksIt)
{
    finger.Press(PixelOf(Home));
    Step(2);
    // The whole lift is 20 units, so two steps bring y from 50 to about 56.67.
    EXPECT_NEAR(Position().y, 50 + 20.0f / 3, 0.01f); // Linear, a third of the way.
    StepSeconds(0.2f);
    EXPECT_THAT(piece->GetTransform().LocalScale(), IsNear(Vector3(1.05f, 1.05f, 1)));
    EXPECT_EQ(piece->Depth(), 6);

    finger.Release();
    // OnGoBack is not in this list yet, because it is raised at the end of the way back and no
    // frame has passed since the release.
    EXPECT_EQ(TakeHeard(), "OnTouchBegin OnTouchEnd OnClick");
    StepSeconds(0.3f);
    EXPECT_EQ(TakeHeard(), "OnGoBack");
    ExpectAtRest();
}

TEST_F(Dragging, ADragKeepsItsGripAndGoesBackUnlessTheDropIsHandled)
{
    for (const bool smooth : {false, true})
    {
        drag->IsSmoothMove = drag->NoTouchEffect = smooth;
        // The press is (20, 10) off the centre and the piece must keep that distance: a finger at
        // (420, 160) puts it at (400, 150), not under the finger itself.
        finger.Press(PixelOf({120, 60}));
        finger.MoveTo(PixelOf({420, 160}), 4);
        StepSeconds(0.2f);
        EXPECT_THAT(Position(), IsNear(Vector2(400, 150), 0.1f));
        // The piece has followed, so the finger lets go above it. The flag is cleared first, and
        // the list below has no OnClick.
        RunLua("drag.IsClicked = false");
        finger.Release();
        StepSeconds(0.4f);
        EXPECT_EQ(TakeHeard(), "OnTouchBegin OnMoveBegin OnMoving OnMoveEnd OnTouchEnd OnGoBack");
        ExpectAtRest();
    }

    drag->IsSmoothMove = drag->NoTouchEffect = false;
    // Returning true from OnTouchEnd says that the drop is handled. The piece then stays at (-100,
    // 0), though its scale still returns to one.
    RunLua("vetoes.OnTouchEnd = true");
    finger.Swipe(PixelOf(Home), PixelOf({-100, 0}));
    StepSeconds(0.4f);
    EXPECT_THAT(Position(), IsNear(Vector2(-100, 0), 0.1f));
    EXPECT_THAT(piece->GetTransform().LocalScale(), IsNear(Vector3(1)));
}

TEST_F(Dragging, AHandlerMayDestroyItsPieceAtOnce)
{
    for (const char* event :
         {"OnTouchBegin", "OnMoveBegin", "OnMoving", "OnMoveEnd", "OnTouchEnd", "OnClick", "OnGoBack"})
    {
        SCOPED_TRACE(event);
        piece = AddBox(*root, "piece", Home);
        drag = piece->Owner().AddComponent<DragObject>();
        SetLuaGlobal("drag", drag);
        RunLua(fmt::format("drag.{}:Add(function() DestroyImmediate(drag.sceneObject) end)", event));
        // The swipe, the tap and the wait together have to raise whichever event this round is
        // about, or the piece would survive and the check on `drag` would fail.
        finger.Swipe(PixelOf(Home), PixelOf({300, 100}));
        finger.Tap(PixelOf(Home));
        StepSeconds(0.4f);
        // The reference turns false once its component is destroyed, which proves that the handler
        // ran. The empty error list shows that the code which raised the event got through the
        // rest of its work without the piece.
        EXPECT_FALSE(drag);
        EXPECT_THAT(TakeErrors(), testing::IsEmpty());
    }
}

TEST_F(Dragging, VetoesKeepItStillAndAReleaseElsewhereIsNoClick)
{
    RunLua("vetoes.OnTouchBegin, vetoes.OnMoving = true, true");
    finger.Press(PixelOf(Home));
    finger.MoveTo(PixelOf({400, 50}), 10);
    // No step of the lift may show either, since OnTouchBegin was vetoed. The move events are
    // raised all the same, but the release, 300 units away from the piece, brings no OnClick.
    EXPECT_THAT(Position(), IsNear(Home));
    finger.Release();
    EXPECT_EQ(TakeHeard(), "OnTouchBegin OnMoveBegin OnMoving OnMoveEnd OnTouchEnd");
}

TEST_F(Dragging, TheDepthDoesNotDriftWithASecondFingerOrRepeatedPresses)
{
    finger.Press(PixelOf(Home));
    // The second finger's tap ends the touch that the first one began, although the first is still
    // down.
    second.Tap(PixelOf(Home));
    EXPECT_FALSE(drag->IsTouched());
    finger.MoveTo(PixelOf({300, 0}), 30);
    finger.Release();
    StepSeconds(0.4f);
    // There is one OnTouchBegin but two endings, one for each finger that lets go. No move event
    // appears, so the 30 steps of the first finger no longer reach the piece.
    EXPECT_EQ(TakeHeard(), "OnTouchBegin OnTouchEnd OnGoBack OnTouchEnd OnGoBack");
    ExpectAtRest();

    drag->NotGoBack = drag->NoTouchEffect = true;
    finger.Tap(PixelOf(Home));
    finger.Tap(PixelOf(Home));
    // Two presses without a way back raise the depth from 5 to 6, not to 7. The next tap, with the
    // way back allowed, must still find the 5 from before the first press.
    EXPECT_EQ(piece->Depth(), 6);

    drag->NotGoBack = false;
    finger.Tap(PixelOf(Home));
    StepSeconds(0.4f);
    ExpectAtRest();
}

TEST_F(Dragging, APressDuringTheWayBackEndsItOrIsRefused)
{
    finger.Tap(PixelOf(Home));
    TakeHeard();
    finger.Tap(PixelOf(Home));
    // OnGoBack comes first: the new press finishes the running way back before its own touch
    // begins, so the two never overlap.
    EXPECT_EQ(TakeHeard(), "OnGoBack OnTouchBegin OnTouchEnd OnClick");

    drag->PreventTouchWhenGoBack = true;
    finger.Tap(PixelOf(Home));
    EXPECT_EQ(TakeHeard(), "");

    // Killing the tween ends the way back without its completion. The piece must not go on
    // refusing presses as if it were still travelling.
    Tweens::Kill(piece->GetTransform());
    finger.Press(PixelOf(Home));
    EXPECT_TRUE(drag->IsTouched());
}

TEST_F(Dragging, AReleaseWithoutAPressStartsNoWayBack)
{
    // Nothing holds the piece here, so letting go must not start a way back that a later press
    // would have to wait for or end.
    RunLua("drag:SetPressFalse()");
    StepSeconds(0.4f);
    ExpectAtRest();
}

TEST_F(Dragging, ItTakesOverATouchThatBeganElsewhere)
{
    SetLuaGlobal("source", Ref(AddBox(*root, "source", {-300, 0})->Owner()));
    RunLua("source:AddComponent(VEXIEventDelegate).OnTouchBegin:Add(function() drag:OccupyEventFocus() end)");
    finger.Press(PixelOf({-300, 0}));
    finger.MoveTo(PixelOf({-200, 0}), 2);
    // The finger has gone 100 to the right, and so has the piece, from x 100 to 200. It keeps its
    // distance to a finger that never touched it, instead of jumping there.
    EXPECT_THAT(Position(), IsNear(Vector2(200, 50), 0.1f));
    finger.Release();
    StepSeconds(0.4f);
    ExpectAtRest();
}

TEST_F(Dragging, APieceThatHasHandedItsTouchOnLeavesItToItsHeir)
{
    SetLuaGlobal("source", AddBox(*root, "source", {-300, 0})->Owner().AddComponent<DragObject>());
    // The first piece passes its touch on, removes itself and returns true, all within its own
    // OnTouchBegin. `heard` listens to `drag` only, so one complete gesture in it shows that the
    // heir got every part once.
    RunLua("source.OnTouchBegin:Add(function() drag:OccupyEventFocus(); source:RemoveSelf(); return true end)");
    finger.Swipe(PixelOf({-300, 0}), PixelOf({-200, 0}));
    StepSeconds(0.4f);
    EXPECT_EQ(TakeHeard(), "OnTouchBegin OnMoveBegin OnMoving OnMoveEnd OnTouchEnd OnGoBack");
    ExpectAtRest();
}

TEST_F(Dragging, AFailingHandlerDoesNotLeaveItHeld)
{
    // This handler runs after the fixture's own one. Its error is reported once and must not keep
    // the release from being completed.
    RunLua("drag.OnTouchEnd:Add(function() error('oops') end)");
    finger.Tap(PixelOf(Home));
    EXPECT_EQ(TakeErrors().size(), 1u);
    EXPECT_FALSE(drag->IsTouched());
}

TEST_F(Dragging, AGroupReleasesItsMembersButNotThePieceWhoseTouchAskedForIt)
{
    const Ref<DragObject> other = AddBox(*root, "other", {-300, 0})->Owner().AddComponent<DragObject>();
    SetLuaGlobal("other", other);
    RunLua(R"(
        drag.sceneObject:AddComponent(GroupControlAdapter)
        group = SceneObject():AddComponent(GroupControl)
        group:AddGameObject2Array(drag.sceneObject)
        other.OnTouchBegin:Add(function() group:SetPressFalse() end))");

    finger.Press(PixelOf(Home));
    second.Tap(PixelOf(*other));
    // The handler on `other` has released the group while this finger is still down on `drag`.
    // Thirty more steps of it must not pull the piece along again.
    finger.MoveTo(PixelOf({0, 300}), 30);
    ExpectAtRest();
    EXPECT_FALSE(other->IsTouched());

    // A destroyed member has to leave the array, or the group would later call on an object that
    // is gone.
    RunLua("DestroyImmediate(drag.sceneObject); assert(#group.m_array == 0)");
}

TEST_F(Dragging, SwitchingItOffRestoresItAndTheNextPressIsAsTheFirst)
{
    SetLuaGlobal("root", root);
    finger.Press(PixelOf(Home));
    finger.MoveTo(PixelOf({300, 0}));
    RunLua("GameUtils.SetChildDragEnable(root, false, true, false)");
    finger.Release();
    // No frame has passed since the switch, so the piece has to be restored at once and not by an
    // animated way back.
    ExpectAtRest();
    EXPECT_FALSE(UiCamera::Pick(PixelOf(Home)));

    RunLua("GameUtils.SetDragEnable(drag.sceneObject, true, false)");
    finger.Tap(PixelOf(Home));
    StepSeconds(0.4f);
    ExpectAtRest();

    RunLua("drag:RemoveSelf(Vector3(0, 100))");
    StepSeconds(0.15f);
    EXPECT_NEAR(Position().y, 100, 0.1f);
    StepSeconds(0.15f);
    EXPECT_FALSE(piece);
}

TEST_F(Dragging, A3DObjectGoesTheShareOfTheWayThatItsDistanceGivesIt)
{
    DestroyImmediate(piece->Owner());
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform().SetPosition({0, 0, -10});
    SceneObject::Create("DragObjectCollider")->AddComponent<BoxCollider>()->size = {8, 8, 0};

    const Ref<SceneObject> toy = SceneObject::Create();
    toy->GetTransform().SetPosition({0, 0, -5});
    toy->AddComponent<BoxCollider>();
    toy->AddComponent<DragObject>()->NoTouchEffect = true;

    finger.Press(camera->WorldToScreenPoint({}));
    // This small move only starts the drag. The next one covers 3 units on the surface at z 0,
    // which is 10 from the camera; the toy is 5 away and so goes half of that, 1.5.
    finger.MoveTo(camera->WorldToScreenPoint({0.1f, 0, 0}));
    finger.MoveTo(camera->WorldToScreenPoint({3.1f, 0, 0}), 3);
    EXPECT_THAT(toy->GetTransform().Position(), IsNear(Vector3(1.5f, 0, -5), 0.01f));
    // The surface is 8 wide and ends at x 4, so the ray to 6 misses it and the toy stays where it
    // was.
    finger.MoveTo(camera->WorldToScreenPoint({6, 0, 0})); // Beyond the surface.
    EXPECT_NEAR(toy->GetTransform().Position().x, 1.5f, 0.01f);
}

TEST_F(Dragging, FollowersLeanTowardTheFingerThatHoldsIt)
{
    const Ref<FollowTouch> pupil = SceneObject::Create("pupil", root->GetTransform())->AddComponent<FollowTouch>();
    SetLuaGlobal("pupil", pupil);
    RunLua(R"(
        eyes = SceneObject():AddComponent(FollowTouchControl)
        eyes:AddGameObject2Array(pupil.sceneObject)
        drag.OnMoving:Add(function(sender) eyes:Follow(sender, FollowTouch.TouchType.Moving) end))");

    // Moving the finger raises OnMoving, whose handler makes the followers lean at once, so the
    // position can be read without a further step.
    const auto leanAt = [&](Vector2 point) {
        finger.MoveTo(PixelOf(point));
        return Vector2(pupil->GetTransform().LocalPosition());
    };
    finger.Press(PixelOf(Home));
    EXPECT_EQ(leanAt({100, -25}), Vector2(5, -2));
    pupil->m_type = FollowTouch::Type::Add1st;
    EXPECT_EQ(leanAt({25, 5}), Vector2(1, 0));
    pupil->m_type = FollowTouch::Type::Mul1st;
    pupil->m_increment = -0.5f; // The steps never add up to the distance.
    EXPECT_EQ(leanAt({-300, 5}), Vector2(-15, 0));

    RunLua("eyes:RestoreAllFollowTouch()");
    StepSeconds(0.2f);
    EXPECT_THAT(pupil->GetTransform().LocalPosition(), IsNear(Vector3()));
    RunLua("DestroyImmediate(pupil.sceneObject); assert(#eyes.m_followArray == 0)");
}

TEST_F(Dragging, AShadowCopiesTheMovementFromWhereBothWereCreated)
{
    const Ref<SceneObject> shadow = SceneObject::Create("shadow", root->GetTransform());
    // The object is inactive while its fields are set, so the follower first becomes active with
    // its target, scale and limits in place.
    shadow->SetActive(false);
    shadow->GetTransform().SetLocalPosition({1, 2, 3});
    FollowMoving01& follower = *shadow->AddComponent<FollowMoving01>();
    follower.m_followObject = piece->Owner();
    follower.m_followScale = {1, 0.5f, 0};
    follower.m_maxX = true;
    follower.m_maxPositionX = {5, -5};
    shadow->SetActive(true);

    piece->GetTransform().SetLocalPosition({200, 70, 9});
    Step();
    // The piece moved by (100, 20, 9), which the scale turns into (100, 10, 0). Added to (1, 2, 3)
    // that is (101, 12, 3), and the limits bring x down to 5 although they are given with the
    // larger one first.
    EXPECT_EQ(shadow->GetTransform().LocalPosition(), Vector3(5, 12, 3));
}

TEST_F(Dragging, ARelayKeepsThePositionsOfTheGesture)
{
    SetLuaGlobal("pad", Ref(AddBox(*root, "pad", {-300, 0})->Owner()));
    RunLua(R"(
        relay = pad:AddComponent(VEXIEventDelegate)
        relay.OnTouchEnd:Add(function() print(relay.VexiTotalOffsetPos) end)
        relay.OnDoubleTouch:Add(function() print("twice") end))");
    finger.Swipe({380, 384}, {400, 374}, 2);
    // The tap follows closely enough to count as the second touch, and its offset starts from zero
    // instead of adding to the swipe's (20, -10).
    finger.Tap({380, 384});
    EXPECT_THAT(Logged(), ElementsAre("(20, -10)", "(0, 0)", "twice"));
}
} // namespace
