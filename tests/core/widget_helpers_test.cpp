/*
 * Checks the widget helpers that scripts call, mostly from Lua, and the blinking tweens from C++.
 * The Lua tests keep names that a later RunLua needs as globals, such as the atlas loaded during
 * set-up, because locals end with their chunk. Between chunks the C++ side taps the screen or lets
 * time pass, so the next chunk sees the effect. The blink tests put two widgets on one object and
 * count how often they go dark.
 */
#include "core/widgets/blinks.h"
#include "platform/render/image_files.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"
#include "support/finger.h"
#include "support/pixels.h"
#include "support/utility_test.h"

namespace
{
struct WidgetHelpers : UtilityTest
{
    void SetUp() override
    {
        UtilityTest::SetUp();
        AddUiRoot();
        // The sprite's rectangle, 80 by 40, is smaller than the texture of 128 by 64, so the size
        // of the one can't pass for that of the other.
        AddBuiltIn("Coins.png", EncodePng(SolidImage(Red, 128, 64)));
        AddBuiltIn("Coins.prefab", R"({"components": [
            {"type": "Atlas", "texture": "Assets/Resources/Coins.png", "sprites": {"coin": {"rect": [0, 0, 80, 40]}}}]})");
        RunLua("atlas = Resources.Load('Coins', SceneObject)");
    }
};

TEST_F(WidgetHelpers, ShowMeasureAndFitSprites)
{
    // A failed SetSprite leaves the widget as it was, with no atlas at first and later with
    // "coin". Widget2Scale divides scaled sizes: the coin is 50 * 3 = 150 wide and the frame 60,
    // which gives 2.5, and 12 / (50 * 2) gives 0.12. The frame's x scale of 0 counts as 1 there.
    // Against the plain size (10, 6) the result is 15 and 2, and a target without a widget answers
    // with z = -1.
    RunLua(R"(
        local coin, sprite = make("Coin", ui, SpriteWidget)
        fails(G.SetSprite, coin, "coin")
        assert(not G.SetSprite(coin, "Coins", "gem") and sprite.atlas == nil)
        assert(G.SetSprite(coin, "Coins", "coin") and not G.SetSprite(coin, "gem") and sprite.spriteName == "coin")

        local frame, widget = make("Frame", ui, Widget)
        widget.width, widget.height = 60, 50
        assert(G.ConfineWidget(coin, frame, V2(1, 0.5)))
        near(G.GetWidgetSize2D(coin, false), V3(50, 12, 1))
        coin.transform.localScale, frame.transform.localScale = V3(3, 1, 1), V3(0, 2, 1)
        near(G.Widget2Scale(coin, frame), V3(2.5, 0.12, 1))
        near(G.Widget2Scale(coin, V2(10, 6)), V4(15, 2, 1, 0))
        near(G.Widget2Scale(coin, ui), V3(0, 0, -1))
        assert(not G.SetAlpha(frame, 0) and G.SetAlpha(coin, 0))
    )");
}

TEST_F(WidgetHelpers, ChangingThePanelStopsAtObjectsWithoutAWidget)
{
    // Given a widget, the call changes that widget alone. Given an object, it goes down to the
    // children, but Gap has no widget and so shields Beyond.
    RunLua(R"(
        local other, panel = make("Other", ui, Panel)
        local top, topWidget = make("Top", ui, Widget)
        local _, child = make("Child", top, Widget)
        local _, beyond = make("Beyond", make("Gap", top), Widget)
        G.ChangeUIPanel(topWidget, panel, false)
        assert(topWidget.panel == panel and child.panel ~= panel)
        G.ChangeUIPanel(top, other, false)
        assert(child.panel == panel and beyond.panel ~= panel)
    )");
}

TEST_F(WidgetHelpers, AButtonCallsItsTargetByName)
{
    RunLua(R"(
        target, saved = make("Target", nil, TransformUtil)
        target.transform.localPosition = V3(1, 0, 0)
        fails(V.AddButton, ui, nil, "coin", 0)
        V.AddButton(ui, atlas, "coin", 3, saved, "RestoreSavedPosistion")
    )");
    // The coin is 80 wide, so a tap 50 to the right of its centre misses and one 30 to the right
    // hits.
    Finger(*this).Tap({681 + 50, 384});
    RunLua("near(target.transform.localPosition.x, 1)");
    Finger(*this).Tap({681 + 30, 384});
    RunLua("near(target.transform.localPosition.x, 0)");
}

TEST_F(WidgetHelpers, AFadeDeactivatesOnlyThroughTheChainOfFirstChildren)
{
    // Led's first child leads to First, which has a widget, so the end of that fade can deactivate
    // Led. Unled's first child is Empty and the chain breaks there: Second still fades, but Unled
    // stays active. The inactive widget isn't faded at all.
    RunLua(R"(
        led, unled = make("Led", ui), make("Unled", ui)
        _, first = make("First", make("Holder", led), Widget)
        make("Empty", unled)
        _, second = make("Second", unled, Widget)
        off, hidden = make("Off", unled, Widget)
        off:SetActive(false)
        V.FadeOutChildren(led, 0.1, true, true)
        V.FadeOutChildren(unled, 0.1, true, true)
    )");
    StepSeconds(0.2f);
    // Unlike the fade, the tint does reach the widget of the inactive object.
    RunLua(R"(
        assert(not led.activeSelf and unled.activeSelf and first.alpha == 0 and second.alpha == 0 and hidden.alpha == 1)
        V.FadeInChildren(led, 0.1, true, true)
        V.TintToChildren(unled, Color(1, 0, 0, 1), 0.1)
    )");
    StepSeconds(0.2f);
    RunLua("assert(led.activeSelf and first.alpha == 1); near(hidden.color, Color(1, 0, 0, 1))");
}

TEST_F(WidgetHelpers, ScrollMovesSpringWithinTheContent)
{
    // The shelf's x is 350 minus the content position shown at the left edge, so position 0 puts
    // it at 350 and position 700 at -350.
    RunLua(R"(
        shelf, panel, view = make("Shelf", ui, Panel, ScrollView)
        panel.clipping = true
        select(2, make("Content", shelf, Widget)).width = 1000
        function shownFrom(x) assert(math.abs(shelf.transform.localPosition.x - 350 + x) < 1) end
    )");
    // A fraction of 0.2 of 1000 gives 200, while 5 is held at the last position that still fills
    // the view, 700. The third case starts two springs in a row, and the later target wins. Its
    // two literals join without a space, which Lua accepts after a closing bracket.
    for (const char* move : {"V.MoveScrollView(view, 0.2, 20); goal = 200", "V.MoveScrollView(view, 5, 20); goal = 700",
                             "G.SpringPanelBegin(shelf, V3(9, 0, 0), 20); G.SpringPanelBegin(shelf, V3(0, 0, 0), 20)"
                             "goal = 350"})
    {
        RunLua(move);
        StepSeconds(1);
        // Repeated moves have to reuse the one spring component instead of piling up more.
        RunLua("shownFrom(goal); assert(#shelf:GetComponents(PanelSpring) == 1)");
    }

    // The view first goes to the end of the content and, after the delay of 0.5 seconds, back to
    // the start. The checks at 0.4 and 1.4 seconds lie on either side of that turn.
    RunLua("V.ScrollViewAutoScroll(view, 20, 0.5)");
    StepSeconds(0.4f);
    RunLua("shownFrom(700)");
    StepSeconds(1);
    RunLua("shownFrom(0)");
}

struct Blinks : UtilityTest
{
    void SetUp() override
    {
        UtilityTest::SetUp();
        eye = SceneObject::Create();
        texture = eye->AddComponent<TextureWidget>();
        sprite = eye->AddComponent<SpriteWidget>();
    }

    /// How often the sprite goes dark in two seconds.
    int CountBlinks()
    {
        int count = 0;
        for (int frame = 0; frame < 120; ++frame)
        {
            const bool wasOpen = sprite->Alpha() > 0.5f;
            Step();
            // Counts the frame in which alpha falls through one half, so a sprite that stays dark
            // adds nothing more.
            count += wasOpen && sprite->Alpha() <= 0.5f;
            EXPECT_EQ(texture->Alpha(), sprite->Alpha());
        }
        return count;
    }

    Ref<SceneObject> eye;
    Ref<Widget> texture, sprite;
    // Equal ends leave a random duration no choice, which keeps the counts below exact.
    Ref<GameUtils::NumberRange> tenth = New<GameUtils::NumberRange>(0.1f, 0.1f);
};

TEST_F(Blinks, RunTheirNumberOfCycles)
{
    GameShared::DoTweenVisibleAlpha(eye, 0.1f, 0.1f, 0, 1, 2);
    EXPECT_EQ(CountBlinks(), 2);
    for (const auto blink : {GameShared::DoTweenVisibleAlpha1st, GameShared::DoTweenVisibleAlpha2nd})
    {
        // Here the loop value means extra repeats: 3 gives 4 cycles. Both 0 and -2 give a single
        // one; -1 is the endless case, tested below.
        for (const auto& [loop, cycles] : {std::pair(0, 1), {3, 4}, {-2, 1}})
        {
            blink(eye, tenth, tenth, 0, 1, loop);
            EXPECT_EQ(CountBlinks(), cycles) << loop;
        }
    }
}

TEST_F(Blinks, AnEndlessOneKeepsOneSequenceForEachWidgetUntilKilled)
{
    GameShared::DoTweenVisibleAlpha2nd(eye, tenth, tenth, 0, 1, -1);
    // Going dark and coming back take 0.1 seconds each, so two seconds hold about ten cycles. The
    // bound leaves room for a partial one at the edge.
    EXPECT_GE(CountBlinks(), 9);
    // One sequence for the texture and one for the sprite.
    EXPECT_EQ(Tweens::Kill(*eye), 2);
    EXPECT_EQ(CountBlinks(), 0);
}
} // namespace
