/*
 * Items are built from lines of text, put on a scrolling shelf, and pulled, tapped, dropped and
 * bought with simulated fingers. Script handlers note the events in `heard` and answer them with
 * `accept`, which decides whether a dropped picture stays or returns to its cell. A picture that
 * is pulled out is found by the name `DragItem`, so a test has to destroy it before the next pull.
 * Further tests cover the lock and price of an item, the coin box, and a long run of random
 * touches.
 */
#include "components/shelf/scroll_item.h"

#include "components/shop/gold_cost_tip_pop.h"
#include "packs/loading/resources_manager.h"
#include "platform/base/files.h"
#include "platform/base/random.h"
#include "platform/render/image_files.h"
#include "platform/scene/world.h"
#include "platform/window/input.h"
#include "support/ui_test.h"

namespace
{
// The square `limit` of 80 bounds the size of a picture. Both picture objects carry a DragObject
// as well as a ScrollDragRelay, so one gesture can end up as a pull or as scrolling.
constexpr std::string_view Cell = R"({"layer": "UI", "children": [
    {"name": "Frame", "components": [{"type": "Widget"}]},
    {"name": "limit", "components": [{"type": "Widget", "width": 80, "height": 80}]},
    {"name": "Icon", "components": [{"type": "TextureWidget", "depth": 2}, {"type": "DragObject"}, {"type": "ScrollDragRelay"}]},
    {"name": "Sprite", "components": [{"type": "SpriteWidget", "depth": 2}, {"type": "DragObject"}, {"type": "ScrollDragRelay"}]},
    {"name": "Price", "children": [{"name": "Num", "components": [{"type": "Label"}]}]}]})";

/// `add(line, x)` puts an item on the shelf, which is pulled out by 40 units upward. Its events note themselves in
/// `heard`, a drop is answered with `accept`, and it is paid for from `coins`.
constexpr std::string_view Script = R"(
    heard, bought, coins = {}, {}, 0
    function add(line, x)
        local item = ScrollItem.Generate("Cell.prefab", line, shelf, "", Vector3(x), Vector2(0, 40))
        item.AutoMoveDragItem2BoxRoot = true
        for _, name in ipairs({ "OnTouchEnd", "OnClick", "OnDragOut", "OnMoving", "OnMoveEnd", "OnReturnBack", "OnGet" }) do
            item[name]:Add(function()
                if heard[#heard] ~= name then heard[#heard + 1] = name end
                return accept
            end)
        end
        item.OnLuaIsGoldCost:Add(function(_, key) return bought[key] end)
        item.OnLuaGoldCanCost:Add(function() return coins >= item.Template.GoldCosted end)
        item.OnLuaGoldCost:Add(function(_, key)
            coins, bought[key] = coins - item.Template.GoldCosted, true
            return true
        end)
        item.OnClick:Add(function() popup = GoldCostTipPop.Popup(item.sceneObject, root) end)
        return item
    end)";

// The third field says whether the item can be dragged, the fifth and sixth give the folder and
// the picture. The seventh names the picture of the copy that stays behind; lines without it leave
// the cell empty during a pull.
constexpr char Hat[] = "hat|hat|true|false|Pictures|hat7|hat7";
// The twelfth field is the price, here 30 coins, which locks the item until it is bought.
constexpr char Crown[] = "crown|hat|true|false|Pictures|hat7|hat7|false||false|false|30";

class Shelf : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        for (const std::string& file : ListFiles(ContentFolder() + "/Assets/Resources/Prefab"))
            AddBuiltIn("Prefab/" + file, ReadFile(ContentFolder() + "/Assets/Resources/Prefab/" + file));
        AddBuiltIn("Cell.prefab", Cell);
        // The picture is 40 by 20 and plain green, so sizes can be worked out by hand and a look
        // at one pixel tells whether it is drawn there.
        AddBuiltIn("Pictures/hat7.png", New<Texture2D>(SolidImage(Green, 40, 20))->EncodeToPNG());
        State<ResourcesManager::Statics>().LoadPattern = New<OriginalResourcesLoadPattern>();
        State<ResourcesManager::Statics>().SUBGAME_RESOURCES_DIRECTORY = "Assets/Resources/";

        view = AddScrollView({600, 120});
        // The shelf is 600 wide, and this widget gives it 2000 of content, so that it can scroll.
        AddWidget<Widget>(view->Owner())->SetWidth(2000);
        SetLuaGlobal("shelf", Ref(view->GetTransform()));
        SetLuaGlobal("root", root);
        RunLua(Script);
    }

    Ref<ScrollItem> Add(std::string_view line, float x = 100, std::string_view setUp = "")
    {
        // `setUp` runs in the same script as the creation, before the first frame, so the item
        // starts with these settings. The item stays in the global `item`, which the scripts of
        // the tests refer to.
        RunLua(fmt::format("item = add({}, {}) {}", LuaQuoted(line), x, setUp));
        Step(2);
        return EvalLua<Ref<ScrollItem>>("item");
    }

    std::string TakeHeard()
    {
        const std::string heard = EvalLua<std::string>("table.concat(heard, ' ')");
        RunLua("heard = {}");
        return heard;
    }

    // The finger goes 200 up, five times the pull distance of 40, from an item at Add's default
    // place. The wait lets the picture catch up with the finger.
    void PullUp()
    {
        finger.Press(PixelOf({100, 0}));
        finger.MoveTo(PixelOf({100, 200}), 4);
        StepSeconds(0.2f);
    }

    void TapOn(std::string_view path) { finger.Tap(PixelOf(SceneObject::Find(path)->GetTransform())); }

    struct Outcome
    {
        bool pulledOut;
        float scrolled; ///< How far the shelf had gone before the finger let go.
        std::string heard;
    };

    /// Moves a finger from the item's picture that way in that many steps and lets go; then the shelf is as before.
    Outcome Gesture(const ScrollItem& item, Vector2 way, int steps = 1)
    {
        const Vector2 from = PixelOf(item);
        finger.Press(from);
        finger.MoveTo(from + way, steps);
        const bool pulledOut(SceneObject::Find("DragItem"));
        // This is read before the release, because a shelf that is let go may coast on.
        const float scrolled = view->GetTransform().LocalPosition().x;
        finger.Release();
        StepSeconds(1);

        // A refused picture goes back into the cell but keeps its name, so it would be taken for
        // the result of the next gesture if it were left there.
        if (pulledOut)
            DestroyImmediate(SceneObject::Find("DragItem"));
        view->Stop();
        view->GetPanel().ScrollTo({});
        return {pulledOut, scrolled, TakeHeard()};
    }

    Ref<ScrollView> view;
    Finger finger{*this};
};

TEST(ItemLines, FillTheirFieldsInOrder)
{
    const ScrollItemTemplateData full("k||true|True|dir|a|b|true|l|false|true|12|1,2|3,4|0.8|s|p|point");
    EXPECT_TRUE(full.Type.empty() && full.CanDrag && !full.IsPaintbrush && full.CanMultipleChoice && full.CanGetFree);
    EXPECT_EQ(full.GoldCosted, 12);
    EXPECT_EQ(full.PointName, "point");
    // A separator at the start of the line is skipped and doesn't make the key empty.
    EXPECT_EQ(ScrollItemTemplateData("|k|t").key, "k");
    EXPECT_THROW(ScrollItemTemplateData("k||||||||||||1,1"), FormatError);
}

TEST_F(Shelf, AnItemSizesAndPlacesItsPictureAndTellsItsFrameOfATap)
{
    // A picture of 40 by 20 grows until it fills the width of 80 and keeps its proportions, so its
    // height is 40.
    EXPECT_EQ(Add(Hat, -200)->mIcon->Size(), Vector2(80, 40));

    // The thirteenth field scales the picture itself: 40 * 2 by 20 * 0.5 is 80 by 10. The
    // fourteenth is its place, and the fifteenth is the frame's alpha.
    const char* line = "k|t|true|false|Pictures|hat7||false||false|false|0|2,0.5|3,4|0.8";
    const char* effect = "item.ClickedEndEffect = ScrollItem.TouchEffect.ScaleWithAlphaAndRestoreOldSelectAlpha1";
    const Ref<ScrollItem> first = Add(line, 0, effect), second = Add(line, 200, effect);
    EXPECT_EQ(first->mIcon->Size(), Vector2(80, 10));
    EXPECT_EQ(first->mIcon->GetTransform().LocalPosition(), Vector3(3, 4, 0));
    EXPECT_EQ(first->mMainTextureFile, "Pictures/hat7.png");

    for (const Ref<ScrollItem>& item : {first, second})
    {
        finger.Tap(PixelOf(*item));
        StepSeconds(0.6f);
        EXPECT_EQ(TakeHeard(), "OnTouchEnd OnClick");
        EXPECT_FLOAT_EQ(item->mFrame->Alpha(), 0.4f);
    }
    // Selecting the second item gives the frame of the first its 0.8 from the line back.
    EXPECT_FLOAT_EQ(first->mFrame->Alpha(), 0.8f);
    // An item without side markers counts as visible. With both markers at the same object the
    // range is empty, so this item, the last one added, is not in it and only two of the three are
    // listed.
    RunLua(R"(
        assert(GameUtils.GetVisibleItem(shelf.sceneObject, {}, false).key:find('^hat'))

        -- The cell has no side markers.
        item.mVisibleLB, item.mVisibleRT = shelf.sceneObject, shelf.sceneObject
        assert(not item:InVisibleRange())
        local visible = {}
        GameUtils.GetVisibleItem(shelf.sceneObject, visible, false)
        assert(#visible == 2)
    )");
}

TEST_F(Shelf, AMisplacedCallSaysWhatIsMissing)
{
    Add(Hat);
    // The messages are compared as plain text, so characters that mean something in a Lua pattern
    // don't matter.
    RunLua(R"(
        local icon = item.mIcon.sceneObject:GetComponent(DragObject)
        for call, missing in pairs({
            [function() icon:CalcHitPosInWorld() end] = "while a touch message is handled",
            [function() item:SetFrameColor(true) end] = "has no saved colours",
        }) do
            local ok, message = pcall(call)
            assert(not ok and message:find(missing, 1, true), message)
        end
    )");
}

TEST_F(Shelf, AHandlerMayDestroyTheItemOrItsPictureAtOnce)
{
    // Accepting the drop is needed to get as far as OnReturnBack, which a refused picture does not
    // raise.
    RunLua("accept = true");
    for (const char* victim : {"item.sceneObject", "sender.sceneObject"})
        for (const char* event : {"OnTouchBegin", "OnMovingWithOutDragOut", "OnDragOut", "OnMoving", "OnTouchEnd",
                                  "OnMoveEnd", "OnReturnBack", "OnClick"})
        {
            SCOPED_TRACE(fmt::format("{} in {}", victim, event));
            const Ref<ScrollItem> item = Add(Hat);
            const bool withPosition = std::string_view(event).starts_with("OnMov");
            // The two move events pass a position before the sender, so the sender is their third
            // argument and the second one of the others.
            RunLua(fmt::format("item.{}:Add(function({}sender) DestroyImmediate({}) end)", event,
                               withPosition ? "_, _, " : "_, ", victim));
            PullUp();
            finger.MoveTo(PixelOf({300, 200}), 2);
            finger.Release();
            finger.Tap(PixelOf({100, 0}));
            StepSeconds(1);
            EXPECT_THAT(TakeErrors(), testing::IsEmpty());
            TakeHeard();
            // A pulled picture may have left the item, so it can outlive it and has to be
            // destroyed by itself. The item in turn may already be gone.
            if (const Ref<SceneObject> dragged = SceneObject::Find("DragItem"))
                DestroyImmediate(dragged);
            if (item)
                DestroyImmediate(item->Owner());
        }
}

TEST_F(Shelf, ASidewaysMoveScrollsAndLeavesThePicture)
{
    const Ref<ScrollItem> item = Add(Hat);
    finger.Press(PixelOf({100, 0}));
    finger.MoveTo(PixelOf({0, 50}), 5);
    // The finger goes 50 up, more than the pull distance, but is 80 across by the time it is 40
    // up. So the shelf scrolls by the full 100, and the picture neither leaves nor is clicked.
    EXPECT_NEAR(view->GetTransform().LocalPosition().x, -100, 0.1f);
    finger.Release();
    StepSeconds(0.4f);
    EXPECT_EQ(TakeHeard(), "OnTouchEnd");
    EXPECT_THAT(item->mIcon->GetTransform().LocalPosition(), IsNear(Vector3()));
}

TEST_F(Shelf, AGestureMeansTheSameInOneStepAsInMany)
{
    // The pull is 40 up, with less than 30 across for a draggable item and less than 25 for another.
    constexpr char Fixed[] = "hat|hat|false|false|Pictures|hat7";
    const struct
    {
        const char* line;
        Vector2 way;
        bool pulls;
    } gestures[] = {
        {Hat, {-60, 120}, true},   {Hat, {50, 100}, true}, {Hat, {-200, 60}, false},  {Hat, {40, -120}, false},
        {Fixed, {-40, 120}, true}, {Hat, {-30, 45}, true}, {Fixed, {-30, 45}, false},
    };
    // What counts is how far across the finger is when its way reaches 40 up, not where the step
    // ends. By (-60, 120) that is 20 across, so it pulls although it ends at 60. By (-30, 45) it
    // is 26.7, which is below 30 but not below 25, so the same way pulls a draggable item and not
    // a fixed one.
    for (const auto& gesture : gestures)
        for (const int steps : {1, 2, 3, 12})
        {
            SCOPED_TRACE(fmt::format("{} by {}, {} in {} steps", gesture.line, gesture.way.x, gesture.way.y, steps));
            const Ref<ScrollItem> item = Add(gesture.line);
            // This compares addresses, not text: an equal line written out a second time would not
            // count as draggable.
            const bool draggable = gesture.line == Hat;
            float scrolledByFirst = 0;
            // The second round works on what the first one left in the cell, so the copy has to
            // answer the same gesture in the same way.
            for (const char* picture : {"first", "copy"})
            {
                SCOPED_TRACE(picture);
                const auto [pulledOut, scrolled, heard] = Gesture(*item, gesture.way, steps);
                EXPECT_EQ(draggable && pulledOut, draggable && gesture.pulls) << heard;
                // An item that can't be dragged answers a pull with a click, so the click is its
                // sign that the pull was recognised.
                EXPECT_EQ(heard == "OnClick", !draggable && gesture.pulls) << heard;
                if (picture == std::string_view("first"))
                    scrolledByFirst = scrolled;
                EXPECT_NEAR(scrolled, scrolledByFirst, 0.01f);
            }
            DestroyImmediate(item->Owner());
        }
}

TEST_F(Shelf, WithNoPullDistanceTheFirstStepPullsUnlessItGoesTooFarAcross)
{
    // Across, less than 30 for a draggable item and less than 25 for another; up does not matter.
    const struct
    {
        const char* line;
        Vector2 way;
        bool pulls;
    } steps[] = {
        {Hat, {-20, 3}, true},
        {Hat, {-40, 0}, false},
        {Hat, {30, 60}, false},
        {"hat|hat|false|false|Pictures|hat7", {-20, 0}, true},
        {"hat|hat|false|false|Pictures|hat7", {-26, 0}, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(fmt::format("{} by {}, {}", step.line, step.way.x, step.way.y));
        // With a pull distance of zero there is no height to reach, and the very first step
        // decides. Exactly 30 across is already too far.
        const Ref<ScrollItem> item = Add(step.line, 100, "item.mDragValue = Vector2()");
        const auto [pulledOut, scrolled, heard] = Gesture(*item, step.way);
        if (step.line == Hat)
        {
            EXPECT_EQ(pulledOut, step.pulls) << heard;
            // A step either pulls the picture or scrolls the shelf, never both and never neither.
            EXPECT_EQ(std::abs(scrolled) > 1, !step.pulls);
        }
        else
            EXPECT_EQ(heard == "OnClick", step.pulls) << heard;
        DestroyImmediate(item->Owner());
    }
}

TEST_F(Shelf, APulledPictureLeavesACopyAndStaysWhereItIsAccepted)
{
    for (const bool sprite : {false, true})
    {
        SCOPED_TRACE(sprite);
        const Ref<ScrollItem> item =
            sprite ? Add("c|t|true|false|Prefab/TipsPopAtlas|coin|coin", 100, "item.IsSprite = true") : Add(Hat);
        RunLua("accept = true");
        PullUp();
        const Ref<SceneObject> dragged = SceneObject::Find("DragItem");
        EXPECT_EQ(dragged->GetTransform().Parent(), &root->GetTransform());
        EXPECT_GT(ColorAt({100, 200}).g, 0.5f);
        // The picture at the finger and the copy in the cell are both drawn.
        EXPECT_GT(ColorAt({100, 0}).g, 0.5f);

        finger.MoveTo(PixelOf({300, 200}), 2);
        StepSeconds(0.2f);
        finger.Release();
        StepSeconds(0.4f);
        EXPECT_EQ(TakeHeard(), "OnDragOut OnMoving OnTouchEnd OnMoveEnd OnReturnBack");
        EXPECT_THAT(dragged->GetTransform().LocalPosition(), IsNear(Vector3(300, 200, 0), 0.1f));
        // The sideways move after the pull belongs to the picture and must not move the shelf as
        // well.
        EXPECT_NEAR(view->GetTransform().LocalPosition().x, 0, 0.01f);

        DestroyImmediate(dragged);
        PullUp(); // The copy works as the first did.
        finger.Release();
        EXPECT_THAT(TakeHeard(), testing::StartsWith("OnDragOut"));
        DestroyImmediate(SceneObject::Find("DragItem"));
        DestroyImmediate(item->Owner());
    }
}

TEST_F(Shelf, AnAcceptedPictureStaysAsDroppedAndLaterTouchesItOnly)
{
    RunLua("accept = true");
    for (const char* line : {Hat, "hat|hat|true|false|Pictures|hat7"})
    {
        SCOPED_TRACE(line);
        const Ref<ScrollItem> item = Add(line);
        const Ref<TextureWidget> dragged = item->mIcon;
        // The picture is pulled out at half its size and must have its full scale after the drop.
        dragged->GetTransform().SetLocalScale(Vector3(0.5f));
        PullUp();
        finger.MoveTo(PixelOf({300, 200}), 2);
        StepSeconds(0.2f);
        finger.Release();
        StepSeconds(1);
        EXPECT_EQ(TakeHeard(), "OnDragOut OnMoving OnTouchEnd OnMoveEnd OnReturnBack");
        EXPECT_THAT(dragged->GetTransform().LocalScale(), IsNear(Vector3(1)));
        // At full scale the picture reaches 40 to each side, so a point 30 from its centre is
        // green. At half scale it would end at 20.
        EXPECT_THAT(ColorAt({300 + 30, 200}), IsColor(Green));
        EXPECT_NE(dragged->GetPanel(), &view->GetPanel());
        // The dropped picture doesn't take touches by itself, because its collider is switched
        // off.
        EXPECT_FALSE(UiCamera::Pick(PixelOf({300, 200})));

        // Once the play area makes it touchable again, pulling it leaves the shelf as it is.
        dragged->GetComponent<BoxCollider>()->SetEnabled(true);
        finger.Press(PixelOf({300, 200}));
        finger.MoveTo(PixelOf({300, 400}), 4);
        finger.Release();
        StepSeconds(1);
        EXPECT_EQ(TakeHeard(), "");
        EXPECT_FALSE(item->GetTransform().Find("DragItem"));
        // The item has a new picture in its cell and no longer refers to the dropped one, so
        // destroying that leaves the item whole.
        EXPECT_EQ(item->mIcon->GetTransform().Parent(), &item->GetTransform());
        DestroyImmediate(dragged->Owner());
        DestroyImmediate(item->Owner());
    }
}

TEST_F(Shelf, APictureAcceptedByAScriptThatTakesOverIsNoLongerTheShelfs)
{
    RunLua("accept = true");
    for (const char* line : {Hat, "hat|hat|true|false|Pictures|hat7"})
    {
        SCOPED_TRACE(line);
        const Ref<ScrollItem> item = Add(line, 100, "item.AfterOnMoveEndDoNothing = true");
        const Ref<TextureWidget> dragged = item->mIcon;
        PullUp();
        finger.MoveTo(PixelOf({300, 200}), 2);
        StepSeconds(0.2f);
        finger.Release();
        StepSeconds(1);
        // Without OnReturnBack the item takes no further part after OnMoveEnd. The picture must
        // still be drawn outside the shelf's panel, or the shelf would clip it.
        EXPECT_EQ(TakeHeard(), "OnDragOut OnMoving OnTouchEnd OnMoveEnd");
        EXPECT_THAT(ColorAt({300, 200}), IsColor(Green));
        EXPECT_NE(dragged->GetPanel(), &view->GetPanel());
        EXPECT_FALSE(UiCamera::Pick(PixelOf({300, 200})));
        DestroyImmediate(dragged->Owner());
        DestroyImmediate(item->Owner());
    }
}

TEST_F(Shelf, APictureWithoutACopyFollowsTheFingerAndComesBackWhenRefused)
{
    const Ref<ScrollItem> item = Add("hat|hat|true|false|Pictures|hat7");
    PullUp();
    EXPECT_THAT(ColorAt({100, 200}), IsColor(Green));
    // Nothing is drawn in the cell, since the line names no picture for a copy.
    EXPECT_EQ(ColorAt({100, 0}).g, 0);

    finger.Release();
    StepSeconds(0.4f);
    EXPECT_EQ(TakeHeard(), "OnDragOut OnMoving OnTouchEnd OnMoveEnd");
    // `accept` is not set, so the drop is refused. The picture has to return to the shelf's panel
    // and be touchable there, or it could be pulled only once.
    EXPECT_EQ(item->mIcon->GetPanel(), &view->GetPanel());
    EXPECT_EQ(UiCamera::Pick(PixelOf({100, 0})), &item->mIcon->Owner());
}

TEST_F(Shelf, RefusedPicturesThatLieInTheCellAreNotTakenForTheOneBeingDragged)
{
    const Ref<ScrollItem> item = Add(Hat);
    // Refused pictures gather at the same place in the cell under the same name. Each new pull has
    // to bring out the current picture, which the colour at the finger shows.
    for (int pull = 0; pull < 4; ++pull)
    {
        SCOPED_TRACE(pull);
        const Ref<Transform> picture = item->mIcon->GetTransform();
        PullUp();
        EXPECT_THAT(ColorAt({100, 200}), IsColor(Green));
        finger.Release();
        StepSeconds(0.4f);
        EXPECT_EQ(picture->Parent(), &item->GetTransform());
        EXPECT_THAT(picture->LocalPosition(), IsNear(Vector3()));
    }
}

TEST_F(Shelf, ASecondFingerDoesNotUndoAnAcceptedDrop)
{
    Add(Hat);
    RunLua("accept = true");
    Finger second(*this, 1);
    // The second finger goes down on the copy in the first round and on the dragged picture in the
    // second. It lets go after the drop, and this late release must not send the accepted picture
    // back.
    for (const Vector2& copyOrDragged : {Vector2(100, 0), Vector2(100, 200)})
    {
        SCOPED_TRACE(copyOrDragged.y);
        PullUp();
        second.Press(PixelOf(copyOrDragged));
        finger.Release();
        second.Release();
        StepSeconds(0.4f);

        const Ref<SceneObject> dragged = SceneObject::Find("DragItem");
        EXPECT_THAT(TakeHeard(), testing::HasSubstr("OnMoveEnd OnReturnBack"));
        EXPECT_THAT(dragged->GetTransform().LocalPosition(), IsNear(Vector3(100, 200, 0), 0.1f));
        DestroyImmediate(dragged);
    }
}

TEST_F(Shelf, AnItemThatCannotBeDraggedTakesAPullForOneClick)
{
    const Ref<ScrollItem> item = Add("hat|hat|false|false|Pictures|hat7");
    PullUp();
    finger.Release();
    // The finger travels far beyond the pull distance, but the click comes once and the end of the
    // touch adds nothing.
    EXPECT_EQ(TakeHeard(), "OnClick");
    EXPECT_THAT(item->mIcon->GetTransform().LocalPosition(), IsNear(Vector3()));
}

TEST_F(Shelf, WidgetsForThePlayAreaStartAtTheDraggedPictureAndFollowIt)
{
    Add(Hat, 100, "item.AutoMoveDragItem2BoxRoot = false");
    PullUp();
    RunLua(R"(
        local pattern = item:CreateUIWidget(root, "pattern")
        assert(pattern:GetComponent(Widget).depth == 7)
        twin = item:InstantiateUIWidget(root, pattern, "twin", true, false).transform)");
    const Ref<Transform> twin = EvalLua<Ref<Transform>>("twin");
    // The widget starts where the dragged picture is, not at the centre of its parent, and follows
    // it when the finger moves on.
    EXPECT_THAT(twin->LocalPosition(), IsNear(Vector3(100, 200, 0), 0.1f));

    finger.MoveTo(PixelOf({0, 250}));
    StepSeconds(0.3f);
    EXPECT_THAT(twin->LocalPosition(), IsNear(Vector3(0, 250, 0), 0.1f));
}

TEST_F(Shelf, ALockedItemOpensThePopupAndIsBoughtOnlyWithEnoughCoins)
{
    const Ref<ScrollItem> item = Add(Crown);
    EXPECT_EQ(item->mNumLab->Text(), "30");
    PullUp();
    finger.Release();
    StepSeconds(0.5f);
    // A locked item answers a pull with a click, whose handler opens the popup, and the picture
    // stays in the cell.
    EXPECT_EQ(TakeHeard(), "OnClick");
    // While a popup is open, asking for another returns -1 and leaves the first in place.
    EXPECT_EQ(GoldCostTipPop::Popup(item->Owner(), root), -1);
    EXPECT_FALSE(SceneObject::Find("CoinEnough"));
    EXPECT_EQ(UiCamera::Pick(PixelOf({-600, 0}))->Name(), "Mask");
    EXPECT_THAT(ColorAt({0, 105}), IsColor(Green));

    TapOn("CoinNotEnough/button_cancel");
    StepSeconds(0.6f);
    EXPECT_FALSE(GoldCostTipPop::IsShow());

    finger.Tap(PixelOf(*item));
    StepSeconds(0.6f);
    // The coins arrive while the popup is already open, and one step is enough for it to offer the
    // purchase.
    RunLua("coins = 100; FindObjectOfType(GoldCostTipPop).OnPlaySound:Add(function(key) print(key) end)");
    Step();
    TakeHeard();
    TapOn("button_buy");
    StepSeconds(0.6f);
    EXPECT_EQ(TakeHeard(), "OnGet");
    EXPECT_THAT(Logged(), testing::ElementsAre("Common:buyOk", "Common:button"));
    EXPECT_FALSE(SceneObject::Find("Price") || GoldCostTipPop::IsShow());

    // Buying again must cost nothing: 100 coins less one price of 30 are 70. The item can now be
    // pulled out like an unlocked one.
    RunLua("item:GetComponent(StoreAdapter):GoldBuy(); assert(coins == 70)");
    PullUp();
    EXPECT_EQ(TakeHeard(), "OnDragOut OnMoving");
}

TEST_F(Shelf, AStoreAdapterTakesItsLockFromTheLineThatTheScriptGives)
{
    // A case holds the key, the line and the lock expected from them. A missing key, a missing
    // line or a price of zero means no lock, and an item that can be had for free is unlocked even
    // with a price of 5.
    RunLua(R"(
        assert(ScrollItemTemplateData(nil).TemplateString == "")
        local Lock = StoreAdapter.LockType
        for _, case in ipairs({
            { "k", "k|||||||||||5", Lock.Gold }, { "", "k|||||||||||5", Lock.None }, { "k", nil, Lock.None },
            { "k", "k||||||||||true|5", Lock.GetFree }, { "k", "k|||||||||||0", Lock.None },
        }) do
            local store = SceneObject():AddComponent(StoreAdapter)
            local tag = SceneObject("Price", store.transform)
            store.m_Key = case[1]
            store.OnGetScrollItemTemplate:Add(function() return case[2] end)
            store:RefershLock()
            assert(store.m_lockType == case[3] and store:IsUnlock() == (case[3] ~= Lock.Gold), case[2])
        end)");
    Step();
    // Of the five stores, the one that is locked by gold keeps its price tag; the tags of the
    // others are no longer active after a step.
    EXPECT_EQ(
        std::ranges::count(State<World>().ActiveObjects(), "Price", [](const auto& object) { return object->Name(); }),
        1);
}

TEST_F(Shelf, TheCoinBoxShowsEachChangeWithAFlyingLabel)
{
    AddBuiltIn("Coins.prefab", R"({"components": [{"type": "UI_CoinBox"}], "children": [
        {"name": "coin", "components": [{"type": "SpriteWidget"}]},
        {"name": "num", "components": [{"type": "Label", "text": "0"}]},
        {"name": "add", "components": [{"type": "Label"}]},
        {"name": "reduce", "components": [{"type": "Label"}]}]})");
    RunLua(R"(
        coins = 1250
        box = QZUtils.InstantiatePrefab("Coins", root):GetComponent(UI_CoinBox)
        box.OnGetCoinNumber:Add(function() return coins end)
        box.OnCoinAdd:Add(function() print("gain") end)
        function text(name) return box.transform:Find(name):GetComponent(Label).text end)");
    Step();
    // The first number appears without a flying label, so there are still only the four children
    // of the prefab.
    RunLua("assert(text('num') == '1,250' and box.transform.childCount == 4); coins = -123456");
    Step();
    // The label shows the difference: -123456 less 1250 is -124706, without the separators that
    // the total has. The next change, to -123406, is a gain of 50.
    RunLua("assert(text('num') == '-123,456' and text('reduce(Clone)') == '-124706'); coins = -123406");
    StepSeconds(0.25f);
    RunLua("assert(text('add(Clone)') == '50' and box.transform:Find('coin').localScale.x > 1.09)");
    StepSeconds(0.5f);
    // The flying labels are copies and have to be gone after their flight, or each change would
    // leave one more child behind.
    RunLua("assert(box.transform.childCount == 4 and box.transform:Find('coin').localScale == Vector3.one)");
    EXPECT_THAT(Logged(), testing::ElementsAre("gain"));
}

TEST_F(Shelf, ThousandsOfRandomTouchesLeaveEverythingAtRest)
{
    constexpr int Fingers = 4;
    // The fixed seed makes the run the same each time, so a failure can be repeated.
    Random::Seed(7);
    const auto somewhere = [] { return Vector2(Random::Range(-350.0f, 350.0f), Random::Range(-220.0f, 120.0f)); };

    std::vector<Ref<SceneObject>> victims;
    for (const char* line : {Hat, "a|t|true|false|Pictures|hat7", "b|t|false|false|Pictures|hat7"})
        for (int copy = 0; copy < 3; ++copy)
            victims.emplace_back(Add(line, static_cast<float>(victims.size()) * 110 - 440)->Owner());
    std::vector<std::pair<Ref<Widget>, int>> pieces;
    for (int i = 0; i < 8; ++i)
    {
        const Ref<Widget> piece = AddBox(*root, "piece", {static_cast<float>(i) * 80 - 280, -150});
        const Ref<DragObject> drag = piece->Owner().AddComponent<DragObject>();
        drag->IsSmoothMove = i & 1;
        drag->PreventTouchWhenGoBack = i & 2;
        pieces.emplace_back(piece, piece->Depth());
        victims.emplace_back(piece->Owner());
    }

    Input& input = State<Input>();
    Vector2 at[Fingers];
    for (int touch = 1; touch <= 6000; ++touch)
    {
        const int id = Random::Range(0, Fingers), action = Random::Range(0, 5);
        // Most moves are small. The factor -0.3 turns the mostly negative heights of `somewhere`
        // into mostly upward steps, which are the ones that pull pictures out.
        at[id] = action == 0 ? somewhere() : at[id] + somewhere() * Vector2(0.05f, -0.3f);
        if (action == 1)
            input.Release(id);
        // A finger may be pressed again without having been released, so repeated presses are part
        // of the run.
        input.Press(id, PixelOf(at[id]));
        input.Move(id, PixelOf(at[id]));
        if (touch % 1000 == 0)
            Destroy(victims[Random::Range(0, static_cast<int>(victims.size()))]);
        // A frame passes only after every second touch, so two touches can fall into the same
        // frame, and a destroyed object can still be touched before its frame ends.
        Step(touch % 2);
    }
    for (int id = 0; id < Fingers; ++id)
        input.Release(id);
    StepSeconds(4);

    for (const Ref<DragObject>& drag : root->GetComponentsInChildren<DragObject>())
        EXPECT_TRUE(!drag->IsTouched() && drag->IsGoback() && IsFinite(drag->GetTransform().Position()))
            << drag->Name();
    for (const auto& [piece, depth] : pieces)
        EXPECT_TRUE(!piece || piece->Depth() == depth);
    // At least one picture was really pulled out, so the checks above were not met by touches that
    // did nothing.
    EXPECT_TRUE(SceneObject::Find("DragItem"));
}
} // namespace
