/*
 * Checks painting on a canvas and on a drawing board, from the ray that hits the surface to the
 * stamp on its render texture, the count of touched tiles and the saved picture. Stamps are
 * collected and drawn when the board is read, so most tests paint first and then read colours from
 * the screen or the texture. Positions are in the space of the UI root, where a canvas at the
 * origin reaches from -128 to 128. Progress is counted apart from the pixels and can outlast them.
 */
#include "effects/painting/tq_drawingboard.h"
#include "painting_test.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/render/graphics.h"
#include "support/live_objects.h"

#include <cmath>

namespace
{
using testing::ElementsAre, testing::HasSubstr;
using Use = CanvasUtil::SaveMaterialUseTexture;

class Canvases : public PaintingTest
{
protected:
    // The surface comes inactive, and the tile space has to be set before it is activated, because
    // the canvas divides itself into tiles while it is being set up.
    Ref<CanvasUtil> AddCanvas(std::string_view shader = PaintShaders::DrawColorEffect, int tileSpace = 50)
    {
        const Ref<CanvasUtil> canvas = AddSurface(shader, SolidImage(Color::White, 64, 64))->AddComponent<CanvasUtil>();
        canvas->FillTileSpace = tileSpace;
        canvas->Owner().SetActive(true);
        canvas->SetDefaultCanvasMaterial();
        Step();
        return canvas;
    }
};

TEST_F(Canvases, AStampLandsUnderTheRayUprightScaledAndTinted)
{
    const Ref<CanvasUtil> canvas = AddCanvas();
    canvas->PaintBrush = New<Texture2D>(QuartersImage(16));
    // This box lies on the ray in front of the canvas, and the stamp must land on the canvas
    // behind it regardless.
    AddBox(*root, "InTheWay", {60, 80}, {4, 4})->GetTransform().SetLocalPosition({60, 80, -10});

    // A brush of 16 pixels at a scale of (4, 2) covers 64 by 32, from (28, 64) to (92, 96). The
    // tint is multiplied in: the blue quarter turns black under yellow, and the white one yellow.
    EXPECT_TRUE(canvas->DrawPoint(RayAt({60, 80}), {1, 1, 0}, {4, 2}));
    EXPECT_THAT(ColorAt({35, 70}), IsColor(Red));
    EXPECT_THAT(ColorAt({85, 70}), IsColor(Green));
    EXPECT_THAT(ColorAt({35, 90}), IsColor(Color::Black));
    EXPECT_THAT(ColorAt({85, 90}), IsColor({1, 1, 0}));
    EXPECT_THAT(ColorAt({85, 100}), IsColor(Color::White));
    // Drawing into the canvas must put the former render target back, or later drawing would land
    // on the board.
    EXPECT_EQ(RenderTexture::Active().Get(), nullptr);
}

TEST_F(Canvases, DrawTheStampsOfAStrokeStepAsOneDrawInTheirOrder)
{
    const Ref<CanvasUtil> canvas = AddCanvas();
    canvas->PaintBrush = SolidTexture(Color::White, 8, 8);
    const auto drawsFor = [&](int stamps) {
        const std::int64_t before = Graphics::DrawCount();
        for (int i = 0; i < stamps; ++i)
            canvas->DrawPoint(RayAt({-100.0f + 40.0f * static_cast<float>(i), 0}), Blue, Once);
        // Reading the colour makes the waiting stamps be drawn, so it has to come before the
        // second look at the draw count.
        EXPECT_THAT(ColorAt({-100.0f + 40.0f * static_cast<float>(stamps - 1), 0}), IsColor(Blue));
        return Graphics::DrawCount() - before;
    };
    EXPECT_EQ(drawsFor(6), drawsFor(1));
    // The board is five tiles wide. Of the six stamps, those at -20 and 20 share the middle tile,
    // and the single stamp repeats the first one.
    EXPECT_EQ(canvas->FillCount(), 5);

    // These stamps are 8 wide and overlap from -2 to 4. Green at 3 shows that the later one lies
    // on top even when both go into one draw.
    canvas->DrawPoint(RayAt({0, 80}), Red, Once);
    canvas->DrawPoint(RayAt({2, 80}), Green, Once);
    EXPECT_THAT(ColorAt({-3, 80}), IsColor(Red));
    EXPECT_THAT(ColorAt({3, 80}), IsColor(Green));
    EXPECT_THAT(canvas->PaintMaterial()->MainColor(), IsColor(Green));
}

TEST_F(Canvases, StampsHeldBackUntilTheBoardIsReadLeaveThePixelsOfStampsDrawnAtOnce)
{
    // Strokes of the sample's round brush over one another, of whole and of fractional sizes, opaque and see-through.
    for (const auto& [scale, alpha] : {std::pair{1.0f, 1.0f}, {1.0f, 0.6f}, {1.37f, 1.0f}})
    {
        std::optional<Image> atOnce;
        for (const bool heldBack : {false, true})
        {
            const Ref<CanvasUtil> canvas = AddCanvas();
            for (int stroke = 0; stroke < 3; ++stroke)
            {
                for (int i = 0; i < 6; ++i)
                {
                    // The odd steps put the stamps between whole pixels, where a difference in
                    // rounding between the two ways of drawing would show.
                    const Vector2 at(-60 + 13.3f * i + 3.7f * stroke, -20 + 9.1f * stroke);
                    canvas->DrawPoint(RayAt(at), {0.9f, 0.3f * stroke, 0.2f, alpha}, {scale, scale});
                    // Reading after every stamp leaves nothing to collect. The first pass does
                    // this and becomes the reference for the one that reads once a stroke.
                    if (!heldBack)
                        canvas->mRenderTexture->Read();
                }
                canvas->mRenderTexture->Read();
            }
            const Image board = canvas->mRenderTexture->Read();
            if (!atOnce)
                atOnce = board;
            EXPECT_TRUE(std::ranges::equal(board.Bytes(), atOnce->Bytes())) << scale << " " << alpha;
            // The next canvas takes the same place, so this one has to be gone before a ray is
            // sent there again.
            DestroyImmediate(canvas->Owner());
        }
    }
}

TEST_F(Canvases, MissesVetoesAndConvexCollidersMakeNoStamp)
{
    const Ref<CanvasUtil> canvas = AddCanvas();
    EXPECT_FALSE(canvas->DrawPoint(RayAt({140, 0}), Red, Once));
    {
        // A handler that returns true forbids the stamp. The subscription ends with the block, so
        // the check after it fails for the collider alone.
        const Subscription veto = canvas->OnDrawRendererBefore.Subscribe([](Ref<CanvasUtil>) { return true; });
        EXPECT_FALSE(canvas->DrawPoint(RayAt({}), Red, Once));
    }
    // A hit on a convex collider gives no place on the picture, so there is nowhere to stamp.
    canvas->GetComponent<MeshCollider>()->convex = true;
    EXPECT_FALSE(canvas->DrawPoint(RayAt({}), Red, Once));
    EXPECT_EQ(canvas->FillCount(), 0);
    EXPECT_THAT(ColorAt({}), IsColor(Color::White));
}

TEST_F(Canvases, CountEachTouchedTileOnceAlsoWithoutABrush)
{
    const Ref<CanvasUtil> canvas = AddCanvas();
    canvas->PaintBrush = nullptr;
    // Steps of 51 reach the five columns from -102 to 102 and the upper four rows, which is 20 of
    // 25 tiles, or 0.8.
    for (int tile = 0; tile < 20; ++tile)
        canvas->DrawPoint(RayAt(Vector2(tile % 5 - 2, 2 - tile / 5) * 51.0f), Red, Once);
    // The very corner is a hit, but its coordinate is already the end of the last tile. It must
    // count for that tile, which was touched before, so the rate stays at 0.8.
    EXPECT_TRUE(canvas->DrawPoint(RayAt({128, 128}), Red, Once));
    EXPECT_EQ(Logged().back(), "KR--------> no src");

    // Wipes the picture but keeps the progress. Clear also sets the count back to zero.
    canvas->ClearDrawRender();
    EXPECT_TRUE(canvas->IsFinishDraw(0.8f));
    EXPECT_FALSE(canvas->IsFinishDraw());
    EXPECT_EQ(Logged().back(), "Draw Rate:0.8");
    canvas->Clear();
    EXPECT_EQ(canvas->FillCount(), 0);
}

TEST_F(Canvases, TileSpaceZeroIsAnErrorAndAHugeOneNeverFinishes)
{
    AddCanvas(Cleaning, 0);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("FillTileSpace")));

    // A tile of 300 does not fit into 256 pixels, so there are no tiles and the rate is 0 / 0.
    // Comparisons with NaN are false, so even a limit of zero is not reached.
    const Ref<CanvasUtil> canvas = AddCanvas(Cleaning, 300);
    EXPECT_TRUE(canvas->DrawPoint(RayAt({}), Red, Once));
    EXPECT_TRUE(std::isnan(canvas->GetDrawPercentage()));
    EXPECT_FALSE(canvas->IsFinishDraw(0));
}

TEST_F(Canvases, ASaveUsesTheChosenTexturesOverTheCoverAndLeavesNothingBehind)
{
    const Ref<CanvasUtil> canvas = AddCanvas(Cleaning);
    canvas->CanvasMaterial()->SetTexture("_TargetTex", SolidTexture(Green));
    canvas->SaveTextureCoverDestColor = Blue;
    canvas->DrawPoint(RayAt({-64, 64}), Red, {2, 2});
    canvas->CreateSaveTexture(true);
    const Ref<Texture2D> saved = canvas->mSaveTexture;

    // Counted once the saved texture exists, so that whatever a save makes for itself has to be
    // gone again afterwards.
    const int materials = LiveCount<Material>(), targets = LiveCount<RenderTexture>();
    // The cleaned place shows the target with all textures, the cover colour when the target is
    // left out, and the plain picture when the strokes are left out. Pixel (16, 48) of 64 is the
    // stamp at (-64, 64).
    for (auto [use, cleaned] : {std::pair(Use::ALL, Green), {Use::MainAndDraw, Blue}, {Use::Traget, Color::White}})
    {
        canvas->Save2Texture(saved, use);
        EXPECT_THAT(saved->GetPixel(16, 48), IsColor(cleaned));
        EXPECT_THAT(saved->GetPixel(16, 16), IsColor(Color::White));
    }
    EXPECT_EQ(LiveCount<Material>(), materials);
    EXPECT_EQ(LiveCount<RenderTexture>(), targets);

    EXPECT_THROW(canvas->Save2Texture(nullptr, Use::ALL), ArgumentError);
    // The texture must have exactly the size of the picture, and one row less is refused.
    EXPECT_THROW(canvas->SaveResultToTexture(New<Texture2D>(64, 63)), ArgumentError);

    // Shows the target everywhere, also at this place that no stroke has touched.
    canvas->BlendToTarget();
    EXPECT_THAT(ColorAt({64, -64}), IsColor(Green));
}

TEST_F(Canvases, AMissingShaderFileFallsBackToTheReadyMaterialNotToALoadedShader)
{
    const Ref<Shader> loaded = New<Shader>("name Custom/CanvasDrawColorEffectInBlack\n[fragment]\nvoid main() {}");
    // A shader that merely exists in memory under the right name is not enough. The queue of 7
    // below shows that the material file was taken once there was one.
    EXPECT_FALSE(PaintShaders::GetMaterial(loaded->Name()));

    AddBuiltIn("Material/CanvasDrawColorEffectInBlack.mat", R"({"renderQueue": 7})");
    EXPECT_EQ(PaintShaders::GetMaterial(loaded->Name())->RenderQueue(), 7);
    EXPECT_TRUE(PaintShaders::GetMaterial(Shader::Additive));
    RunLua("assert(not CanvasUtil.GetMaterial('Unknown') and not CanvasUtil.GetMaterial(nil))");
}

TEST_F(Canvases, ASaveLeavesASharedReadyMaterialAlone)
{
    const Ref<CanvasUtil> canvas = AddCanvas();
    AddBuiltIn("Material/CanvasDrawColorEffectInBlack.mat", R"({"shaderName": "Custom/CanvasDrawColorEffect"})");
    canvas->SaveTextureShader = "Custom/CanvasDrawColorEffectInBlack";
    const Ref<Material> shared = PaintShaders::GetMaterial(canvas->SaveTextureShader);
    shared->SetMainTexture(SolidTexture(Red, 4, 4));
    // The canvas now paints with the very material that the save will look up, so a save that
    // altered it in place would damage the canvas.
    canvas->SetCanvasMaterial(shared);

    // Leaving out the strokes means saving without the draw texture. It has to be taken from a
    // copy, since the canvas still needs it in the shared material.
    canvas->Save2Texture(New<Texture2D>(4, 4), Use::Traget);
    EXPECT_EQ(shared->GetTexture("_DrawTex"), canvas->mRenderTexture);
}

// Opens the protected drawing of a segment to the tests, which can then give its ends in texture
// pixels.
struct OpenDrawingboard : TQDrawingboard
{
    using TQDrawingboard::RenderToTexture;
};

class Drawingboards : public PaintingTest
{
protected:
    void SetUp() override
    {
        // No game's files: the app's own shaders must do.
        UiTest::SetUp();
        const std::string shaders = ContentFolder() + "/Assets/Resources/Shaders/";
        for (const std::string& file : ListFiles(shaders))
            AddBuiltIn("Shaders/" + file, ReadFile(shaders + file));

        board = AddSurface(Shader::Transparent, SolidImage(Blue))->AddComponent<OpenDrawingboard>();
        board->PaintBrush = SolidTexture(Color::White, 8, 8);
        board->ClearColor = Color::White;
        board->Owner().SetActive(true);
        Step();
    }

    Ref<OpenDrawingboard> board;
};

TEST_F(Drawingboards, PullStampsWithinTheirLimitsAndWrapThemAtTheEdges)
{
    board->DrawPoint(RayAt({127, 0}), Red, Once);
    // The stamp is pulled in from 127 to about 112, so with its 8 pixels it stays clear of 124.
    EXPECT_THAT(ColorAt({112, 0}), IsColor(Red));
    EXPECT_THAT(ColorAt({124, 0}), IsColor(Color::White));

    board->IsSeamless = true;
    // At six times the width the stamp is 48 pixels wide and reaches past the right edge. The
    // overhang comes in again on the left.
    board->DrawPoint(RayAt({127, 64}), Green, {6, 1});
    EXPECT_THAT(ColorAt({-124, 64}), IsColor(Green));

    board->IsCircleLimit = true;
    // A quarter of 256 is 64, so a stamp meant for 120 below the centre is pulled up along the
    // radius to 64.
    board->CircleLimitRadius = 0.25f;
    board->DrawPoint(RayAt({0, -120}), Blue, Once);
    EXPECT_THAT(ColorAt({0, -64}), IsColor(Blue));
    EXPECT_TRUE(board->IsFinishDraw(0.03f));
    EXPECT_FALSE(board->IsFinishDraw(0.04f));
}

TEST_F(Drawingboards, StampASegmentWithoutGapsWhenLinegapIsBelowOne)
{
    // The gap is the distance in pixels between stamps. With 32 they stand at 0, 32 and 64 and
    // leave 16 white, while zero or less must still move on and fills the line.
    for (auto [gap, between] : {std::pair(32, Color::White), {0, Red}, {-5, Red}})
    {
        board->Clear();
        board->Linegap = gap;
        board->RenderToTexture(board->mRenderTexture, board->PaintBrush, {128, 128}, {192, 128}, Red, Once);
        EXPECT_THAT(ColorAt({16, 0}), IsColor(between));
        EXPECT_THAT(ColorAt({64, 0}), IsColor(Red));
    }
}

TEST_F(Drawingboards, DrawALineOneStepPastItsEnd)
{
    const Ref<Camera> camera = SceneObject::Create()->AddComponent<Camera>();
    camera->isMain = true;
    // The camera is needed for turning screen points into rays. It shows no layers and comes
    // first, so the picture of the UI stays as it is.
    camera->cullingMask = 0;
    camera->depth = -100;
    camera->GetTransform().SetPosition({0, 0, -1});
    camera->fieldOfView = 90; // As high as the UI at the board's distance.

    board->Linegap = 2;
    // For a line the gap is the number of steps, here two of 30 each. The start is left out and
    // one step is added past the end, which gives stamps at 30, 60 and 90.
    board->DrawLine({PixelOf(Vector2(0)), 0}, {PixelOf(Vector2(60, 0)), 0}, Red, Once);
    for (auto [x, color] : {std::pair(0, Color::White), {30, Red}, {45, Color::White}, {90, Red}})
        EXPECT_THAT(ColorAt(Vector2(x, 0)), IsColor(color)) << x;
}
} // namespace
