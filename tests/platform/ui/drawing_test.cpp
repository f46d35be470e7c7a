#include "platform/render/graphics.h"
#include "platform/ui/label.h"
#include "support/ui_test.h"

namespace
{
using Widgets = UiTest;

TEST_F(Widgets, StackByPanelAndDepthAndInheritAlpha)
{
    const Ref<Widget> red = AddBox(*root, "red", {}), green = AddBox(*root, "green", {}, {100, 100}, Green);
    EXPECT_THAT(ColorAt({}), IsColor(Green));
    red->SetDepth(50);
    EXPECT_THAT(ColorAt({}), IsColor(Red));

    Panel& upper = AddScrollView({40, 40})->GetPanel();
    green->SetPanel(upper);
    EXPECT_THAT(ColorAt({}), IsColor(Green));
    EXPECT_THAT(ColorAt({30, 0}), IsColor(Red));

    upper.SetAlpha(0.5f);
    EXPECT_NEAR(ColorAt({}).g, 0.5f, 0.02f);

    const Ref<Widget> holder = AddWidget<Widget>(*root);
    holder->SetAlpha(0);
    green->GetTransform().SetParent(holder->GetTransform());
    green->SetDepth(60);
    EXPECT_EQ(green->GetPanel(), root->GetComponent<Panel>());
    EXPECT_THAT(ColorAt({}), IsColor(Red));
}

TEST_F(Widgets, OneThatIsRaisedLeavesTheBatchOfItsOldDepth)
{
    const Ref<TextureWidget> first = AddBox(*root, "first", {}), other = AddBox(*root, "other", {}),
                             raised = AddBox(*root, "raised", {}, {100, 100}, Green);
    other->SetMainTexture(SolidTexture(Red));
    other->SetDepth(first->Depth());
    raised->SetDepth(first->Depth());
    ScreenImage();

    raised->SetDepth(first->Depth() + 1);
    EXPECT_THAT(ColorAt({}), IsColor(Green));
}

TEST_F(Widgets, ASpriteShowsItsPartUprightAndASlicedOneKeepsItsBorders)
{
    const Ref<Atlas> atlas = SceneObject::Create()->AddComponent<Atlas>();
    atlas->texture = New<Texture2D>(QuartersImage(16));
    atlas->texture->filterMode = FilterMode::Point;
    atlas->sprites["left"] = {{0, 0, 8, 16}};
    atlas->sprites["frame"] = {{0, 0, 16, 16}, {8, 8, 0, 0}};

    const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(*root);
    sprite->atlas = atlas;
    sprite->spriteName = "left";
    EXPECT_THAT(ColorAt({30, -30}), IsColor(Red));
    EXPECT_THAT(ColorAt({30, 30}), IsColor(Blue));

    sprite->spriteName = "frame";
    sprite->type = PictureType::Sliced;
    EXPECT_THAT(ColorAt({-46, -46}), IsColor(Red));
    EXPECT_THAT(ColorAt({-38, -38}), IsColor(Color::White));

    const Ref<BoxCollider> collider = AddWidgetCollider(sprite->Owner());
    sprite->MakePixelPerfect();
    EXPECT_EQ(collider->size, Vector3(16, 16, 0));
}

TEST_F(Widgets, OfOneTextureTakeOneDrawAndAreRebuiltOnlyAfterAChange)
{
    const Ref<Texture> other = SolidTexture(Blue);
    Ref<TextureWidget> box;
    for (int i = 0; i < 20; ++i)
    {
        box = AddBox(*root, "box", {});
        box->SetDepth(0);
        if (i % 2)
            box->SetMainTexture(other);
    }
    const Panel& panel = *box->GetPanel();

    const std::int64_t before = Graphics::DrawCount();
    ScreenImage();
    EXPECT_EQ(Graphics::DrawCount() - before, 2);

    Step();
    ScreenImage();
    EXPECT_EQ(panel.RebuildCount(), 1);

    // A widget that only moves or changes colour has its own vertices rewritten, and no more.
    box->GetTransform().SetLocalPosition({200, 0, 0});
    box->SetColor(Color::White);
    EXPECT_THAT(ColorAt({200, 0}), IsColor(Blue));
    EXPECT_THAT(ColorAt({0, 0}), IsColor(Color::Black)); // Red boxes of the blue texture.
    EXPECT_EQ(panel.RebuildCount(), 1);

    // One that takes on another look joins another batch.
    box->SetMainTexture(SolidTexture(Green));
    const std::int64_t beforeGreen = Graphics::DrawCount();
    EXPECT_THAT(ColorAt({200, 0}), IsColor(Green));
    EXPECT_EQ(Graphics::DrawCount() - beforeGreen, 3);
    EXPECT_EQ(panel.RebuildCount(), 2);
}

/// Around the lit pixels of the screen, in the root's space.
Bounds InkBounds()
{
    const Image screen = ScreenImage();
    Vector2 min(1e6f), max(-1e6f);
    for (int y = 200; y < 568; y += 2)
    {
        for (int x = 480; x < 880; x += 2)
        {
            if (const Vector2 point(x - 681, y - 384); screen.At(x, y).r > 0.5f)
            {
                min = glm::min(min, point);
                max = glm::max(max, point);
            }
        }
    }
    return Bounds::Between({min, 0}, {max, 0});
}

TEST_F(Widgets, ALabelCentresWrapsAndOutlastsAFullGlyphPage)
{
    const Ref<Label> label = AddWidget<Label>(*root);
    label->SetFontSize(50);
    label->SetText("森林森林");
    EXPECT_THAT(InkBounds().size, IsNear(Vector3(200, 50, 0), 10));
    EXPECT_THAT(InkBounds().center, IsNear(Vector3(), 6));

    label->SetWidth(110);
    label->SetWraps(true);
    const Bounds wrapped = InkBounds();
    EXPECT_THAT(wrapped.size, IsNear(Vector3(100, 108, 0), 12));

    const Ref<Label> greedy = AddWidget<Label>(*root);
    greedy->GetTransform().SetLocalPosition({0, 2000, 0});
    greedy->SetFontSize(250);
    greedy->SetText("天地玄黄宇宙洪荒日月盈昃辰宿列张寒来暑往秋收冬藏\xFF");
    EXPECT_EQ(InkBounds().size, wrapped.size);
}
} // namespace
