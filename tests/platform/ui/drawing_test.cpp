#include "platform/gui/gui_images.h"
#include "platform/render/graphics.h"
#include "platform/render/material.h"
#include "platform/scene/instantiate.h"
#include "platform/ui/font.h"
#include "platform/ui/label.h"
#include "support/ui_test.h"

namespace
{
/// Something done to a scene, and the colour that is then seen at a point.
struct Change
{
    const char* change;
    std::function<void()> make;
    Vector2 at;
    Color seen;
};

class Widgets : public UiTest
{
protected:
    /// Makes each change after a drawn frame, and looks at the next one.
    void ExpectEach(std::span<const Change> changes)
    {
        for (const auto& [change, make, at, seen] : changes)
        {
            SCOPED_TRACE(change);
            Step();
            ScreenImage();
            make();
            EXPECT_THAT(ColorAt(at), IsColor(seen));
        }
    }
};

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
    atlas->SetTexture(New<Texture2D>(QuartersImage(16)));
    atlas->GetTexture()->SetFilterMode(FilterMode::Point);
    atlas->SetSprite("left", {{0, 0, 8, 16}});
    atlas->SetSprite("frame", {{0, 0, 16, 16}, {8, 8, 0, 0}});

    const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(*root);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("left");
    EXPECT_THAT(ColorAt({30, -30}), IsColor(Red));
    EXPECT_THAT(ColorAt({30, 30}), IsColor(Blue));

    sprite->SetSpriteName("frame");
    sprite->SetType(PictureType::Sliced);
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

TEST_F(Widgets, ShowWhatChangedAroundThemWithoutBeingAskedEveryFrame)
{
    const Ref<Atlas> atlas = SceneObject::Create()->AddComponent<Atlas>();
    atlas->SetTexture(SolidTexture(Green, 1, 1));
    atlas->SetSprite("dot", {{0, 0, 1, 1}});
    const Ref<Widget> holder = AddWidget<Widget>(*root);
    const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(holder->Owner());
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("dot");

    const Ref<Material> material = New<Material>(Shader::Find(Shader::Transparent));
    material->SetMainTexture(SolidTexture(Green));
    const Ref<TextureWidget> box = AddBox(*root, "box", {200, 0}, {100, 100}, Color::White);
    box->SetMainTexture(nullptr);
    box->SetMaterial(material);
    Panel& panel = *root->GetComponent<Panel>();

    const Change cases[] = {
        {"the holder moves",
         [&] {
             holder->GetTransform().SetLocalPosition({0, 150, 0});
         },
         {0, 150},
         Green},
        {"the holder fades", [&] { holder->SetAlpha(0); }, {0, 150}, Color::Black},
        {"the holder shows again", [&] { holder->SetAlpha(1); }, {0, 150}, Green},
        {"the atlas takes another texture", [&] { atlas->SetTexture(SolidTexture(Blue, 1, 1)); }, {0, 150}, Blue},
        {"the texture grows", [&] { atlas->GetTexture().As<Texture2D>()->Replace(QuartersImage(16)); }, {30, 180}, Red},
        {"the sprite goes", [&] { atlas->SetSprites({}); }, {0, 150}, Color::Black},
        {"it comes back",
         [&] {
             atlas->SetSprite("dot", {{0, 0, 1, 1}});
         },
         {0, 150},
         Red},
        {"the atlas ends",
         [&] {
             Destroy(atlas);
             Step();
         },
         {0, 150},
         Color::Black},
        {"the material takes another texture", [&] { material->SetMainTexture(SolidTexture(Blue)); }, {200, 0}, Blue},
        {"the box moves while its panel is hidden",
         [&] {
             panel.SetAlpha(0);
             ScreenImage();
             box->GetTransform().SetLocalPosition({200, -150, 0});
             ScreenImage();
             panel.SetAlpha(1);
         },
         {200, -150},
         Blue},
    };
    EXPECT_THAT(ColorAt({0, 0}), IsColor(Green));
    EXPECT_THAT(ColorAt({200, 0}), IsColor(Green));
    ExpectEach(cases);
    EXPECT_THAT(ColorAt({0, 0}), IsColor(Color::Black));
    EXPECT_THAT(ColorAt({200, 0}), IsColor(Color::Black));
}

TEST_F(Widgets, ShowWhatAScriptWritesIntoTheirAtlasSprites)
{
    const Ref<Atlas> atlas = SceneObject::Create()->AddComponent<Atlas>();
    atlas->SetTexture(New<Texture2D>(QuartersImage(16)));
    atlas->SetSprite("dot", {{0, 0, 1, 1}});
    const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(*root);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("dot");
    SetLuaGlobal("atlas", atlas);
    EXPECT_THAT(ColorAt({0, 0}), IsColor(Red));

    const struct
    {
        const char* script;
        Color seen;
    } cases[] = {
        {"local s = atlas.sprites.dot; s.rect = Rect(0, 15, 1, 1); atlas.sprites.dot = s", Blue},
        {"kept = atlas.sprites.dot; atlas.sprites.dot = nil", Color::Black},
        {"atlas.sprites = {dot = kept}", Blue},
    };
    for (const auto& [script, seen] : cases)
    {
        SCOPED_TRACE(script);
        Step();
        ScreenImage();
        RunLua(script);
        EXPECT_THAT(ColorAt({0, 0}), IsColor(seen));
    }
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

TEST_F(Widgets, ALabelStartsOnASmallGlyphPageAndOneTooTallForItShowsWhole)
{
    const Ref<Label> label = AddWidget<Label>(*root);
    label->SetFontSize(40);
    label->SetText("Ferngrove");
    EXPECT_NEAR(InkBounds().size.y, 40, 12);
    EXPECT_LE(State<Font>().Page()->MemorySize(), 1024 * 128);

    label->SetFontSize(250);
    label->SetText("森");
    EXPECT_THAT(InkBounds().size, IsNear(Vector3(225, 225, 0), 15));
}

TEST_F(Widgets, ShowChangesThatComeByTheTreeOfObjects)
{
    const Ref<Widget> faded = AddWidget<Widget>(*root);
    faded->SetAlpha(0);
    const Ref<SceneObject> holder = SceneObject::Create("holder", root->GetTransform());
    const Ref<TextureWidget> box = AddBox(*holder, "box", {});
    const Ref<SceneObject> aside = SceneObject::Create("aside", root->GetTransform());
    aside->AddComponent<Panel>()->SetDepth(1);
    aside->GetTransform().SetLocalPosition({0, 200, 0});
    Ref<TextureWidget> copy;

    const Change cases[] = {
        {"its parent goes", [&] { holder->SetActive(false); }, {}, Color::Black},
        {"it moves while away",
         [&] {
             box->GetTransform().SetLocalPosition({150, 0, 0});
             ScreenImage();
             box->SetColor(Blue);
             ScreenImage();
             holder->SetActive(true);
         },
         {150, 0},
         Blue},
        {"it goes to another panel",
         [&] { holder->GetTransform().SetParent(aside->GetTransform(), false); },
         {150, 200},
         Blue},
        {"its new panel moves",
         [&] {
             aside->GetTransform().SetLocalPosition({0, -200, 0});
         },
         {150, -200},
         Blue},
        {"it comes under a faded widget",
         [&] { holder->GetTransform().SetParent(faded->GetTransform(), false); },
         {150, 0},
         Color::Black},
        {"that shows again", [&] { faded->SetAlpha(1); }, {150, 0}, Blue},
        {"a copy is made and moved",
         [&] {
             copy = Instantiate(box, holder->GetTransform());
             copy->GetTransform().SetLocalPosition({-150, 0, 0});
             copy->SetColor(Green);
         },
         {-150, 0},
         Green},
        {"the copy fades with its parent", [&] { faded->SetAlpha(0); }, {-150, 0}, Color::Black},
    };
    EXPECT_THAT(ColorAt({}), IsColor(Red));
    ExpectEach(cases);
}

TEST_F(Widgets, LeaveOutOnlyWhatIsOutOfSightAndShowWhatComesIntoIt)
{
    const Vector2 beyond(UiRoot::ScreenSize().x, 0);
    const Ref<TextureWidget> away = AddBox(*root, "away", beyond, {100, 100}, Green);
    const Ref<ScrollView> view = AddScrollView({40, 40});
    const Ref<TextureWidget> clipped = AddBox(view->Owner(), "clipped", {100, 0}, {20, 20}, Blue);
    Panel& panel = *root->GetComponent<Panel>();
    Panel& clipping = view->GetPanel();
    Transform& camera = UiCamera::GetCamera()->GetTransform();
    ScreenImage();
    EXPECT_EQ(panel.LeftOutCount(), 1);
    EXPECT_EQ(clipping.LeftOutCount(), 1);

    const Change cases[] = {
        {"the camera moves to it",
         [&] {
             camera.SetLocalPosition({beyond, 0});
         },
         beyond, Green},
        {"the camera goes back, and it moves into sight",
         [&] {
             camera.SetLocalPosition({});
             ScreenImage();
             away->GetTransform().SetLocalPosition({-200, 0, 0});
         },
         {-200, 0},
         Green},
        {"the clip region takes in the other",
         [&] {
             clipping.baseClipRegion = {100, 0, 40, 40};
         },
         {100, 0},
         Blue},
        {"the clip region goes back, and the view scrolls it in",
         [&] {
             clipping.baseClipRegion = {0, 0, 40, 40};
             ScreenImage();
             clipping.ScrollBy({-100, 0});
         },
         {},
         Blue},
    };
    ExpectEach(cases);
    EXPECT_EQ(panel.LeftOutCount(), 0);
    EXPECT_EQ(clipping.LeftOutCount(), 0);
}

TEST_F(Widgets, AClipRegionWhoseEdgesFallBetweenPixelsShowsNoLineOfItsNeighbours)
{
    // The screen is an odd number of pixels wide, so its middle lies between two. What the clip keeps of the box that
    // fills it is what the same box shows unclipped, one row further up.
    ASSERT_EQ(UiRoot::ScreenSize().x, 1363);
    const struct
    {
        float width, x;
    } clips[] = {{40, 0}, {41, 0.5f}, {180, 17}, {1080, 0}, {1080, 17}};
    for (const auto& [width, x] : clips)
    {
        SCOPED_TRACE(fmt::format("{} wide at {}", width, x));
        const Ref<ScrollView> view = AddScrollView({width, 40});
        view->GetTransform().SetLocalPosition({x, 0, 0});
        AddBox(view->Owner(), "inside", {}, {width, 40}, Blue);
        for (const float beside : {-width, width})
            AddBox(view->Owner(), "beside", {beside, 0}, {width, 40}, Green);
        const Ref<Widget> unclipped = AddBox(*root, "unclipped", {x, 100}, {width, 40}, Blue);

        const Image screen = ScreenImage();
        int blue = 0, shown = 0;
        for (int column = 0; column < screen.Width(); ++column)
        {
            const Color seen = screen.At(column, ToInt(PixelOf({x, 0}).y));
            EXPECT_NE(seen.g, 1) << column;
            blue += seen.b == 1;
            shown += screen.At(column, ToInt(PixelOf({x, 100}).y)).b == 1;
        }
        EXPECT_EQ(shown, width);
        EXPECT_EQ(blue, shown);
        DestroyImmediate(view->Owner());
        DestroyImmediate(unclipped->Owner());
    }
}

TEST_F(Widgets, LeaveOutNothingThatACameraOrAShaderCanStillShow)
{
    const Vector2 beyond(UiRoot::ScreenSize().x, 0);
    AddBox(*root, "here", {-200, 0});
    const Ref<TextureWidget> away = AddBox(*root, "away", beyond, {100, 100}, Green);
    const Ref<Shader> shifting = New<Shader>(R"(
        name Shifting
        [vertex]
        uniform vec4 _Shift;
        void main()
        {
            uv = vertexUv;
            color = vertexColor * tint;
            gl_Position = objectToClip * vec4(vertexPosition - _Shift.xyz, 1.0);
        }
        [fragment]
        uniform sampler2D _MainTex;
        void main() { result = texture(_MainTex, uv) * color; })");
    const auto withShift = [&](const Ref<Shader>& shader) {
        const Ref<Material> material = New<Material>(shader);
        material->SetVector("_Shift", Vector4(away->GetTransform().Position() - root->GetTransform().Position(), 0));
        return material;
    };
    const Ref<Material> plain = withShift(Shader::Find(Shader::Transparent));
    Camera& camera = *UiCamera::GetCamera();

    const Change cases[] = {
        {"the camera is mirrored", [&] { camera.orthographicSize *= -1; }, {-200, 0}, Red},
        {"its shader moves it into sight",
         [&] {
             camera.orthographicSize *= -1;
             away->SetMaterial(withShift(shifting));
         },
         {},
         Green},
        {"its material's shader becomes one that moves it",
         [&] {
             away->SetMaterial(plain);
             ScreenImage();
             plain->shader = shifting;
         },
         {},
         Green},
    };
    ExpectEach(cases);
}

TEST_F(Widgets, APanelIsFilledAnewForAnotherViewOnlyWhenThatMayShowWhatWasLeftOut)
{
    AddBox(*root, "here", {});
    Panel& panel = *root->GetComponent<Panel>();
    Transform& moving = UiCamera::GetCamera()->GetTransform();
    ScreenImage();
    const int unmoved = panel.RebuildCount();
    for (const float x : {1.0f, 2.0f, 3.0f})
    {
        moving.SetLocalPosition({x, 0, 0});
        ScreenImage();
    }
    EXPECT_EQ(panel.RebuildCount(), unmoved);
    moving.SetLocalPosition({});

    AddBox(*root, "away", {UiRoot::ScreenSize().x, 0}, {100, 100}, Green);
    const Ref<Camera> other = SceneObject::Create("other")->AddComponent<Camera>();
    other->CopyFrom(*UiCamera::GetCamera());
    other->targetTexture = New<RenderTexture>(64, 64);
    const auto drawBoth = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            other->Render();
            ScreenImage();
        }
    };
    drawBoth(2);
    const int rebuilds = panel.RebuildCount();
    drawBoth(2);
    EXPECT_EQ(panel.RebuildCount(), rebuilds);
    EXPECT_EQ(panel.LeftOutCount(), 0);
    EXPECT_THAT(ColorAt({}), IsColor(Red));

    ScreenImage();
    ScreenImage();
    EXPECT_EQ(panel.LeftOutCount(), 1);
    EXPECT_THAT(ColorAt({}), IsColor(Red));

    // A camera that pans over what was left out, an eighth of the screen at a time, until it is in the middle.
    const int beforePanning = panel.RebuildCount();
    for (int step = 1; step <= 8; ++step)
    {
        moving.SetLocalPosition({UiRoot::ScreenSize().x * static_cast<float>(step) / 8, 0, 0});
        ScreenImage();
    }
    EXPECT_THAT(ColorAt({UiRoot::ScreenSize().x, 0}), IsColor(Green));
    EXPECT_LE(panel.RebuildCount() - beforePanning, 3);
}

TEST_F(Widgets, ManyThatMoveInOneFrameShowWhereTheyWentUnlessTheyWentAway)
{
    std::vector<Ref<TextureWidget>> boxes;
    const auto placeOf = [](std::size_t i, float y) { return Vector2(-400 + 20 * static_cast<float>(i), y); };
    for (std::size_t i = 0; i < 40; ++i)
        boxes.push_back(AddBox(*root, "box", placeOf(i, 0), {10, 10}));
    ScreenImage();

    // Every third is destroyed and every fourth disabled while it waits for the panel.
    const auto gone = [](std::size_t i) { return i % 3 == 1 || i % 4 == 2; };
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->GetTransform().SetLocalPosition({placeOf(i, 100), 0});
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (i % 3 == 1)
            DestroyImmediate(boxes[i]->Owner());
        else if (gone(i))
            boxes[i]->SetEnabled(false);
    boxes.clear();
    const Image screen = ScreenImage();
    for (std::size_t i = 0; i < 40; ++i)
    {
        SCOPED_TRACE(i);
        const Vector2 pixel = PixelOf(placeOf(i, 100));
        EXPECT_THAT(screen.At(ToInt(pixel.x), ToInt(pixel.y)), IsColor(gone(i) ? Color::Black : Red));
    }
}

TEST_F(Widgets, LetGoOfWhatTheyShowWhenTheyGoAwayBeforeADraw)
{
    // Nothing is drawn meanwhile, as while a game shows no UI, or nothing of their panel is: what waits for a draw
    // must not hold what has gone.
    const Ref<Texture2D> shown = SolidTexture(Green);
    ScreenImage();
    const std::pair<const char*, std::function<void(SceneObject & holder, TextureWidget & box)>> endings[] = {
        {"it is destroyed", [](SceneObject& holder, TextureWidget&) { DestroyImmediate(holder); }},
        {"it is destroyed later", [](SceneObject& holder, TextureWidget&) { Destroy(holder); }},
        {"its panel is destroyed with it",
         [](SceneObject& holder, TextureWidget&) {
             holder.AddComponent<Panel>();
             DestroyImmediate(holder);
         }},
        {"it leaves for another panel, then goes",
         [&](SceneObject& holder, TextureWidget& box) {
             box.SetPanel(*SceneObject::Create("aside", root->GetTransform())->AddComponent<Panel>());
             box.SetColor(Blue);
             DestroyImmediate(holder);
         }},
        {"it waits for one panel that shows nothing, then for another, then goes",
         [&](SceneObject& holder, TextureWidget& box) {
             for (int i = 0; i < 2; ++i)
             {
                 const Ref<Panel> faded = SceneObject::Create("faded", root->GetTransform())->AddComponent<Panel>();
                 faded->SetAlpha(0);
                 box.SetPanel(faded);
                 box.SetColor(Blue);
                 ScreenImage();
             }
             DestroyImmediate(holder);
             ScreenImage();
         }},
    };
    for (const auto& [ending, end] : endings)
    {
        SCOPED_TRACE(ending);
        std::vector<Ref<TextureWidget>> gone; // As a script may keep them.
        for (int i = 0; i < 3; ++i)
        {
            const Ref<SceneObject> holder = SceneObject::Create("holder", root->GetTransform());
            const Ref<TextureWidget> box = gone.emplace_back(AddBox(*holder, "box", {}));
            box->SetMainTexture(shown);
            Step();
            box->GetTransform().SetLocalPosition({10, 0, 0});
            end(*holder, *box);
        }
        Step(2);
        EXPECT_EQ(shown->ReferenceCount(), 1);
        for (const Ref<TextureWidget>& box : gone)
            EXPECT_EQ(box->ReferenceCount(), 1);
    }
}

TEST_F(Widgets, LetGoOfWhatTheyShowedOnceDestroyedThoughAScriptKeepsThem)
{
    const Ref<SceneObject> holder = SceneObject::Create("holder", root->GetTransform());
    const Ref<Panel> panel = holder->AddComponent<Panel>();
    const Ref<Texture2D> picture = SolidTexture(Green), sheet = SolidTexture(Blue);
    const Ref<Atlas> atlas = holder->AddComponent<Atlas>();
    atlas->SetTexture(sheet);
    atlas->SetSprite("all", {{0, 0, 4, 4}});
    const Ref<Material> blending = Material::Default()->Copy();
    const Ref<Sprite> part = New<Sprite>(*SolidTexture(Red));

    const Ref<TextureWidget> box = AddWidget<TextureWidget>(*holder);
    box->SetMainTexture(picture);
    box->SetMaterial(blending);
    const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(*holder);
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("all");
    const Ref<GuiRawImage> raw = AddWidget<GuiRawImage>(*holder);
    raw->SetTexture(picture);
    const Ref<GuiImage> image = AddWidget<GuiImage>(*holder);
    image->SetSprite(part);
    ScreenImage();

    // The handles above stand for those that a script keeps to what it destroyed.
    Destroy(holder);
    Step();
    ScreenImage();
    const std::pair<const char*, const Object*> shown[] = {{"a texture", picture.Get()},
                                                           {"an atlas's texture", sheet.Get()},
                                                           {"an atlas", atlas.Get()},
                                                           {"a material", blending.Get()},
                                                           {"a sprite", part.Get()}};
    for (const auto& [what, object] : shown)
        EXPECT_EQ(object->ReferenceCount(), 1) << what;
}

TEST_F(Widgets, ShowNothingOfARenderTextureOnceItEnds)
{
    const std::pair<const char*, std::function<void(RenderTexture&)>> endings[] = {
        {"at once", [](RenderTexture& texture) { DestroyImmediate(texture); }},
        {"at the end of the frame",
         [&](RenderTexture& texture) {
             Destroy(texture);
             Step(2);
         }},
    };
    for (const auto& [ending, end] : endings)
    {
        SCOPED_TRACE(ending);
        const Ref<RenderTexture> board = New<RenderTexture>(8, 8);
        {
            const ScopedRenderTarget target(board);
            Graphics::Clear(Green);
        }
        const Ref<SceneObject> holder = SceneObject::Create("holder", root->GetTransform());
        const Ref<TextureWidget> box = AddWidget<TextureWidget>(*holder);
        box->SetMainTexture(board);
        const Ref<GuiRawImage> raw = AddWidget<GuiRawImage>(*holder);
        raw->SetTexture(board);
        raw->GetTransform().SetLocalPosition({-200, 0, 0});
        const Ref<Atlas> atlas = holder->AddComponent<Atlas>();
        atlas->SetTexture(board);
        atlas->SetSprite("all", {{0, 0, 8, 8}});
        const Ref<SpriteWidget> sprite = AddWidget<SpriteWidget>(*holder);
        sprite->SetAtlas(atlas);
        sprite->SetSpriteName("all");
        sprite->GetTransform().SetLocalPosition({200, 0, 0});

        for (const float x : {-200.0f, 0.0f, 200.0f})
            EXPECT_THAT(ColorAt({x, 0}), IsColor(Green)) << x;
        end(*board);
        for (const float x : {-200.0f, 0.0f, 200.0f})
            EXPECT_THAT(ColorAt({x, 0}), IsColor(Color::Black)) << x;
        DestroyImmediate(holder);
    }
}

TEST_F(Widgets, ShowWhatChangesAfterTheyLeaveAPanelThatShowsNothing)
{
    const Ref<TextureWidget> box = AddBox(*root, "box", {});
    const Ref<Panel> faded = SceneObject::Create("faded", root->GetTransform())->AddComponent<Panel>();
    faded->SetAlpha(0);
    box->SetPanel(faded);
    box->SetColor(Green); // It waits for a draw of that panel, which never comes.
    EXPECT_THAT(ColorAt({}), IsColor(Color::Black));

    box->SetPanel(nullptr);
    EXPECT_THAT(ColorAt({}), IsColor(Green));
    box->SetColor(Blue);
    EXPECT_THAT(ColorAt({}), IsColor(Blue));
}
