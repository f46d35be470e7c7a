/*
 * Three kinds of scrolling are checked: a view that springs back between markers and remembers its
 * place, a grid that shows 300 numbers with a few recycled cells, and a container of 3D objects
 * that coasts to its edge. The tests swipe or tap with a simulated finger, let time pass and
 * compare the resting position. The grid's tests find cells by where they lie on the screen, since
 * a cell's number changes as it is used again.
 */
#include "components/scrolling/scroll_position_control.h"
#include "components/scrolling/scroll_view_swapper.h"
#include "components/scrolling/tq_scrollview.h"
#include "platform/reflect/registry.h"
#include "platform/scene/screen.h"
#include "support/ui_test.h"

namespace
{
/// A view of 1,000 over content of 3,000, whose edge markers let it move 500 either way.
class ShelfPosition : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        view = AddScrollView({1000, 200});
        AddBox(view->Owner(), "content", {}, {3000, 200})->Owner().AddComponent<ScrollDragRelay>();
        view->SetScrollBar(SceneObject::Create("bar", view->GetTransform())->AddComponent<ScrollBar>());

        control = view->Owner().AddComponent<ScrollPositionControl>();
        // The spring markers are children of the view and move with it, while the side markers
        // below stay with the root. Moved by 500, the left spring marker at -1000 meets the side
        // at -500, which is the limit; the right pair gives -500 in the same way.
        control->m_spring1 = Marker(view->Owner(), -1000);
        control->m_spring2 = Marker(view->Owner(), 1000);
        control->m_panelSide1 = Marker(*root, -500);
        control->m_panelSide2 = Marker(*root, 500);
        control->m_btn1 = AddBox(*root, "left", {-200, -250})->Owner();
        control->m_btn2 = AddBox(*root, "right", {200, -250})->Owner();
        control->m_springType = ScrollPositionControl::SpringType::WithSpringObject;
        control->m_lastPosKey = "shelf";
    }

    static Ref<SceneObject> Marker(SceneObject& parent, float x)
    {
        const Ref<SceneObject> marker = SceneObject::Create("marker", parent.GetTransform());
        marker->GetTransform().SetLocalPosition({x, 0, 0});
        return marker;
    }

    float X() const { return view->GetTransform().LocalPosition().x; }

    Ref<ScrollView> view;
    Ref<ScrollPositionControl> control;
    Finger finger{*this};
};

TEST_F(ShelfPosition, SpringsBackToTheMarkerAndSavesWhereItStopped)
{
    // The finger goes 800 to the right, well beyond the 500 allowed. The position saved must be
    // the one after the spring back, not the one at the release.
    finger.Swipe(PixelOf({-400, 0}), PixelOf({400, 0}), 20);
    StepSeconds(2);
    EXPECT_NEAR(X(), 500, 0.1f);
    EXPECT_NEAR(engine->Store().GetFloat("shelf"), 500, 0.1f);
}

TEST_F(ShelfPosition, OpensBesideTheSavedPositionAndRollsToIt)
{
    // The value has to be stored before the first step, in which the control reads it. The view
    // opens at 250 + 30 = 280 and then rolls the last 30 to the saved place.
    engine->Store().SetFloat("shelf", 250);
    control->m_startedRollType = ScrollPositionControl::StartedRollType::LastPosOffet;
    control->m_startedOffset = 30;
    Step();
    EXPECT_NEAR(X(), 280, 0.1f);
    EXPECT_TRUE(control->FristRoll());
    StepSeconds(7);
    EXPECT_NEAR(X(), 250, 0.1f);

    control->m_startedRollType = ScrollPositionControl::StartedRollType::SpringMin2Max;
    EXPECT_FALSE(control->FristRoll());
    // This mode starts at the lower limit at once and ends at the upper one, whatever position was
    // saved.
    EXPECT_NEAR(X(), -500, 0.1f);
    StepSeconds(0.5f);
    EXPECT_NEAR(X(), 500, 0.1f);
}

TEST_F(ShelfPosition, FitsANarrowScreenAndCentresContentThatCannotScroll)
{
    State<Screen>().width = 1024;
    control->m_panelType = ScrollPositionControl::PanelType::FullScreen;
    control->m_startedRollType = ScrollPositionControl::StartedRollType::LastPosOffet;
    // Content of 300 is narrower than the view and leaves no length to scroll. A position worked
    // out as a share of that length could end up infinite or not a number, which the last check
    // rules out.
    view->Owner().GetComponentInChildren<Widget>()->SetWidth(300);
    Step();
    EXPECT_EQ(view->GetPanel().baseClipRegion, Vector4(0, 0, 1024, 768));
    EXPECT_EQ(control->m_panelSide1->GetTransform().LocalPosition().x, -330.5f);
    EXPECT_TRUE(IsFinite(view->GetTransform().LocalPosition()));
}

TEST_F(ShelfPosition, TheArrowsScrollInEachOfTheirModes)
{
    using enum ScrollPositionControl::ButtonControlType;
    Step();
    finger.Press(PixelOf({-200, -250}));
    Step(14);
    // Holding the arrow for about a quarter of a second gives 2000 * (0.05 + 0.025) = 150 units.
    // After the release the view coasts about 160 further.
    EXPECT_NEAR(X(), 2000 * (0.2f * 0.25f + 0.4f * 0.25f * 0.25f), 5);
    finger.Release();
    StepSeconds(1);
    const float rest = X();
    EXPECT_NEAR(rest, 150 + 160, 10);

    control->m_btnContrltype = ActionDistance;
    control->m_actionDistanceLength = 300;
    finger.Tap(PixelOf({200, -250}));
    StepSeconds(0.6f);
    EXPECT_NEAR(X(), rest - 200, 0.1f);

    control->m_btnContrltype = ActionToEnd;
    finger.Tap(PixelOf({200, -250}));
    // The view first shoots past -999, beyond its limit, and the markers then bring it back to
    // -500.
    EXPECT_TRUE(StepUntil([&] { return X() < -999; }));
    StepSeconds(2);
    EXPECT_NEAR(X(), -500, 0.1f);
}

struct Number : Object
{
    explicit Number(int value) : value(value) {}

    int value;
};

struct GridCell : Component
{
    // The value -1 belongs to a cell that has been given no number yet, so it can't be mistaken
    // for the number 0.
    int times = 0, value = -1;
};

/// Three columns of cells of 100, of which a view shows three rows.
class RecyclingGrid : public UiTest
{
    // The grid reaches its cells through these messages by name and knows nothing of GridCell. One
    // carries a count, the other the number to show.
    void DescribeTestTypes(Registry& types) override
    {
        types.Class<Number>("Number");
        types.Class<GridCell, Component>("GridCell")
            .Message("OnDataEnter", [](GridCell& cell, int times) { cell.times = times; })
            .Message("OnDataChanged", [](GridCell& cell, Number& data) { cell.value = data.value; });
    }

protected:
    void SetUp() override
    {
        UiTest::SetUp();
        view = AddScrollView({300, 290}, ScrollMovement::Vertical);
        grid = SceneObject::Create("grid", view->GetTransform())->AddComponent<ScrollViewSwapper>();
        // The first column lies at -100, so the three columns of width 100 are centred on the
        // view.
        grid->GetTransform().SetLocalPosition({-100, 0, 0});
        grid->SetMaxColumn(3);
        grid->SetCellWidth(100);
        grid->SetCellHeight(100);
        grid->OnCreateSubItem = [this] {
            return Ref(AddWidget<Widget>(*root)->Owner().AddComponent<GridCell>()->Owner());
        };
        for (int i = 0; i < 300; ++i)
            grid->Add(New<Number>(i));
        Step();
    }

    std::vector<Ref<GridCell>> Cells() const { return grid->Owner().GetComponentsInChildren<GridCell>(); }

    /// Null when no cell lies at that point of the root's space.
    Ref<GridCell> CellAt(Vector2 point) const
    {
        for (const Ref<GridCell>& cell : Cells())
            if (glm::distance(PixelOf(*cell), PixelOf(point)) < 49)
                return cell;
        return nullptr;
    }

    /// Whether a cell covers that point of the root's space.
    bool Covered(Vector2 point) const
    {
        // The cells are compared in pixels, so half a cell, 50 units, has to be converted too.
        const float halfCell = PixelOf({50, 0}).x - PixelOf({0, 0}).x;
        for (const Ref<GridCell>& cell : Cells())
            if (const Vector2 away = glm::abs(PixelOf(*cell) - PixelOf(point));
                away.x <= halfCell && away.y <= halfCell)
                return true;
        return false;
    }

    // The top row of the view: its upper edge is at 145, half of 290, and the centre of a cell
    // lies 50 below it. Two rows down and two columns right, at (100, -105), lies number 8.
    static constexpr Vector2 First{-100, 95};
    Ref<ScrollView> view;
    Ref<ScrollViewSwapper> grid;
};

TEST_F(RecyclingGrid, ReusesItsItemsHoweverFarItScrolls)
{
    EXPECT_EQ(CellAt(First)->value, 0);
    Finger(*this).Swipe(PixelOf({0, -100}), PixelOf({0, 140}), 3);
    StepSeconds(3);
    EXPECT_GT(view->GetTransform().LocalPosition().y, 1000);
    // Twelve cells are four rows of three: the three rows in view and one that is coming in or
    // going out, for 100 rows of data.
    EXPECT_LE(Cells().size(), 12u);

    view->ResetPosition();
    Step();
    // The number 0 has come into view a second time, and the count that arrives with the message
    // says so.
    EXPECT_EQ(CellAt(First)->times, 2);
    EXPECT_EQ(CellAt({100, -105})->value, 8);

    grid->ClearData();
    Step();
    EXPECT_FALSE(CellAt(First));
}

TEST_F(RecyclingGrid, CoastingFindsEveryCellOfTheViewBound)
{
    Finger(*this).Swipe(PixelOf({0, -100}), PixelOf({0, 140}), 2);
    for (int frame = 0; frame < 60; ++frame)
    {
        SCOPED_TRACE(frame);
        Step();
        // The points lie 5 units inside the upper and lower edges. A row that is recycled a frame
        // too early or placed a frame too late would leave one of them bare.
        for (const Vector2& edge : {Vector2(-100, 140), Vector2(100, 140), Vector2(-100, -140), Vector2(100, -140)})
            ASSERT_TRUE(Covered(edge)) << edge.x << ", " << edge.y;
    }
    EXPECT_GT(view->GetTransform().LocalPosition().y, 1000);
}

TEST_F(RecyclingGrid, RemovesBehindAMaskThatComesDownAgain)
{
    // This number equals the first one but is a different object, which the grid doesn't hold.
    // Nothing is removed, and no mask comes over the cells.
    grid->Remove(New<Number>(0));
    EXPECT_EQ(UiCamera::Pick(PixelOf(First))->Name(), "_BoundWidget");

    const Ref<GridCell> removed = CellAt(First);
    grid->RemoveList({grid->Query<Number>([](Ref<Number> number) { return number->value == 0; }).front()});
    StepSeconds(0.4f);
    EXPECT_FALSE(removed);
    // While the remaining cells close the gap, something else lies on top and takes the touches. A
    // fifth of a second later `_BoundWidget` is found again.
    EXPECT_NE(UiCamera::Pick(PixelOf(First))->Name(), "_BoundWidget");

    StepSeconds(0.2f);
    EXPECT_EQ(UiCamera::Pick(PixelOf(First))->Name(), "_BoundWidget");
    // The numbers behind the removed one move up by one place: 1 is now first, and 9 is where 8
    // was.
    EXPECT_EQ(CellAt(First)->value, 1);
    EXPECT_EQ(CellAt({100, -105})->value, 9);
    EXPECT_THROW(grid->GetDataList<GridCell>(), TypeError);
}

using SpringContainer = UiTest;

TEST_F(SpringContainer, FollowsWithInertiaAndComesToRestAtItsEdge)
{
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->isMain = true;
    camera->GetTransform().SetPosition({0, 0, -10});
    const Ref<TQScrollview> container = SceneObject::Create()->AddComponent<TQScrollview>();
    container->ContainerSize = {4, 4};
    container->DragScale = {1, 0};
    Transform& content = *container->GetTransform().Find("lsv__Grid");
    container->MoveToTop();
    StepSeconds(4);
    // The container is 4 wide, so -2 is its left edge.
    EXPECT_NEAR(content.LocalPosition().x, -2, 0.01f); // Empty content is a point, not infinitely large.

    content.SetLocalPosition({});
    for (const float x : {-5.0f, 0.0f, 5.0f})
    {
        const Ref<SceneObject> item = SceneObject::Create("item", content);
        item->GetTransform().SetLocalPosition({x, 0, 0});
        item->AddComponent<BoxCollider>()->size = {5, 5, 0};
        item->AddComponent<TQScrollviewDragItem>();
    }
    // The items were put into the content directly, so the container has to measure it anew before
    // it can know its limits.
    container->Refresh();

    Finger finger(*this);
    // The swipe of 1 coasts for another 0.5. The longer one would go further, but is held at 3,
    // where the centre of the leftmost item, -5, lies at the edge, -2. The finger's way upward is
    // lost because the vertical drag scale is zero.
    for (const auto& [to, rest] : {std::pair(1.0f, 1.5f), std::pair(4.0f, 3.0f)})
    {
        finger.Swipe(camera->WorldToScreenPoint({}), camera->WorldToScreenPoint({to, 1, 0}), 2);
        StepSeconds(4);
        EXPECT_THAT(content.LocalPosition(), IsNear(Vector3(rest, 0, 0), 0.01f));
    }
}
} // namespace
