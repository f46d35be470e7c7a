/*
 * Checks whole strokes with a tool: beginning, moving and ending on a picture, the progress this
 * makes, the grading of a finish and the saving and resuming of a board. The controller handles
 * the strokes and the progress, while the canvas on the same object holds the painted board.
 * Progress is the share of the picture's pixels under the brush rectangle, not of what was
 * coloured, so several tests feed it directly without drawing. Others go the full way from a
 * finger through Lua handlers.
 */
#include "components/touch/drag_object.h"
#include "core/timing/scheduler.h"
#include "painting_test.h"
#include "platform/base/files.h"

#include <cmath>

namespace
{
using testing::HasSubstr;
using Use = CanvasUtil::SaveMaterialUseTexture;
using Settlement = RendererUtil::SettlementType;

// The tool rests at 300, outside a canvas that ends at 128, so it paints nothing until a test
// moves it.
class Strokes : public PaintingTest
{
protected:
    void SetUp() override
    {
        PaintingTest::SetUp();
        tool = AddBox(*root, "Tool", Home, {40, 40}, Color::Clear)->Owner().AddComponent<DragObject>();
        tip = SceneObject::Create("collision_tip", tool->GetTransform());
    }

    // The settlement has to be chosen while the surface is inactive, because the picture is
    // measured during the set-up that activation starts.
    Ref<RendererUtil> AddPicture(std::string_view shader, Image picture, Vector2 position = {})
    {
        const Ref<SceneObject> surface = AddSurface(shader, std::move(picture), position);
        const Ref<RendererUtil> renderer = surface->AddComponent<RendererUtil>();
        renderer->m_settlement = Settlement::MainTextureColor;
        surface->AddComponent<CanvasUtil>();
        surface->SetActive(true);
        Step();
        return renderer;
    }

    // At 100 rows, the number of rows settled is also the percentage.
    Ref<RendererUtil> AddDirt(Vector2 position = {})
    {
        return AddPicture(Cleaning, SolidImage(Red, 100, 100), position);
    }

    /// A whole stroke of one step.
    void Dab(RendererUtil& renderer, Vector2 position)
    {
        tool->GetTransform().SetLocalPosition({position, 0});
        renderer.OnBegin(tool, true, {});
        renderer.OnMoving(tool, {});
        renderer.OnEnd(tool, Use::ALL, {});
    }

    /// Of a picture from `AddDirt`: the rows from the bottom up.
    static void SettleRows(RendererUtil& renderer, float rows)
    {
        // The brush is 32 high and centred on the bottom edge, so its upper half covers rows -
        // 0.5. For 40 rows the scale is 39.5 / 16 and the half is 39.5 high, which ends inside the
        // fortieth row and avoids rounding at a border.
        renderer.m_drawScale = {100, (rows - 0.5f) / 16};
        renderer.PixelSettle(renderer.GetTransform().TransformPoint({0, -0.5f, 0}));
    }

    static constexpr Vector2 Home{300, 0};
    Ref<DragObject> tool;
    Ref<SceneObject> tip;
};

TEST_F(Strokes, TheControllerTakesUpItsCanvasInEitherCreationOrder)
{
    for (const bool canvasFirst : {true, false})
    {
        const Ref<SceneObject> surface = AddSurface(Cleaning, SolidImage(Red, 20, 10));
        surface->SetActive(true);
        if (canvasFirst)
            surface->AddComponent<CanvasUtil>();
        SetLuaGlobal("renderer", surface->AddComponent<RendererUtil>());
        // In the first round this finds the canvas that is there, and in the second it adds one
        // after the controller. The controller has to be connected either way.
        surface->GetOrAddComponent<CanvasUtil>();
        RunLua("assert(renderer.PaintMaterial and renderer.SavedTexture.width == 20)\n"
               "assert(renderer.CanvasMaterial:GetTexture('_DrawTex') == renderer.Canvas.mRenderTexture)");
    }
}

TEST_F(Strokes, CleaningAccumulatesAndTheSavedFileIsThePictureOnScreen)
{
    const Ref<RendererUtil> renderer = AddPicture(Cleaning, SolidImage(Red, 256, 256));
    AddBuiltIn("Clean.png", EncodePng(QuartersImage(256)));
    renderer->SetTargetTextureFile("Clean.png", false);

    // A stroke that never touches the picture must not count as saved.
    Dab(*renderer, Home);
    EXPECT_FALSE(renderer->m_saved);
    Dab(*renderer, {64, -64});
    Dab(*renderer, {-64, 64});
    // The first dab, at (64, -64), is still cleaned after the second, so a new stroke does not
    // start from an empty board.
    EXPECT_THAT(renderer->m_canvas->mRenderTexture->Read().At(192, 64), IsColor(Color::Clear));

    renderer->OnBegin(tool, true, {});
    // The file is written later, in the next frame, after a stroke has already begun. It must
    // still hold the same picture as the screen.
    renderer->SaveTexture2File(folder / "clean.png", Use::ALL, true, true);
    EXPECT_FALSE(FileExists(folder / "clean.png"));
    Step();
    for (const Image& image : {CanvasOnScreen(), DecodeImage(ReadFile(folder / "clean.png"))})
    {
        // The target's quarters show at the two cleaned places, green at the lower right and blue
        // at the upper left. The third point was never touched.
        EXPECT_THAT(image.At(192, 64), IsColor(Green));
        EXPECT_THAT(image.At(64, 192), IsColor(Blue));
        EXPECT_THAT(image.At(192, 192), IsColor(Red));
    }
}

TEST_F(Strokes, ANewPictureOrAMissingOneNeverBlanksTheCanvas)
{
    const Ref<RendererUtil> renderer = AddDirt();
    AddBuiltIn("Next.png", EncodePng(SolidImage(Blue)));
    Dab(*renderer, {});
    for (auto [file, color] : {std::pair("Missing.png", Red), {"Next.png", Blue}})
    {
        Dab(*renderer, {});
        // A missing file leaves the red picture in place, and a good one replaces it. The point
        // looked at is far from the dabs in the middle, so it shows the picture itself.
        renderer->SetMainTextureFile(file, true);
        Step();
        renderer->OnBegin(tool, true, {});
        EXPECT_THAT(ColorAt({100, 100}), IsColor(color)) << file;
    }
}

TEST_F(Strokes, ProgressCountsOpaquePixelsUnderTheBrushRectangle)
{
    Image leftHalf(100, 100);
    leftHalf.Paste(SolidImage(Red, 50, 100), 0, 0);
    const Ref<RendererUtil> renderer = AddPicture(Cleaning, leftHalf);
    EXPECT_FLOAT_EQ(renderer->GetDrawPercentage(false), 0);
    // With true the see-through pixels count as done, so half the picture is finished before the
    // first stroke.
    EXPECT_FLOAT_EQ(renderer->GetDrawPercentage(true), 0.5f);

    SettleRows(*renderer, 40);
    // These rows lie within the 40 above and may not be counted twice. With the see-through half
    // the rate is 0.5 + 0.5 * 0.4 = 0.7.
    SettleRows(*renderer, 20);
    EXPECT_FLOAT_EQ(renderer->GetDrawPercentage(false), 0.4f);
    EXPECT_FLOAT_EQ(renderer->GetDrawPercentage(true), 0.7f);
    // Far more rows than the picture has, which must be cut off at its edge.
    SettleRows(*renderer, 500);
    EXPECT_FLOAT_EQ(renderer->GetDrawPercentage(false), 1);

    // Neither an untouched picture nor one that cannot be measured is finished.
    const Ref<PaintFinishSettle> settle = New<PaintFinishSettle>();
    settle->AllPixel = true;
    EXPECT_EQ(settle->GetFinishUtil(AddDirt(), false), PaintFinishSettle::s_notFinish);
    const Ref<RendererUtil> unmeasured = AddSurface(Cleaning, leftHalf)->AddComponent<RendererUtil>();
    // There is no target to measure, so the rate is NaN, which grading has to treat as not
    // finished.
    unmeasured->m_settlement = Settlement::TargetTextureColor;
    EXPECT_EQ(settle->GetFinishUtil(unmeasured, false), PaintFinishSettle::s_notFinish);
    EXPECT_TRUE(std::isnan(unmeasured->GetDrawPercentage(false)));
}

TEST_F(Strokes, GradingIsKinderAtReleaseAndReportsEachFinishOnce)
{
    const Ref<RendererUtil> first = AddDirt(), second = AddDirt({-300, 0});
    std::vector<Ref<RendererUtil>> finished, last;
    const auto grade = [&](bool isMoving) {
        // The null in the list must be skipped. The settlement is new for each call, so what was
        // already reported has to be remembered by the pictures.
        GameShared::UtilPaintFinish(
            {first, nullptr, second}, New<PaintFinishSettle>(), tool->Owner(), isMoving,
            [&](Ref<RendererUtil> one, int) { finished.push_back(one); },
            [&](Ref<RendererUtil> one, int) { last.push_back(one); });
    };

    SettleRows(*second, 84);
    SettleRows(*first, 50);
    // While the tool moves, 84 percent is not enough, but on release the same progress is. The
    // first picture's 50 fails both times.
    grade(true);
    EXPECT_TRUE(finished.empty());
    grade(false);
    EXPECT_EQ(finished, std::vector{second});
    // The tool can still be grabbed as long as one picture is unfinished.
    EXPECT_TRUE(tool->GetComponent<BoxCollider>()->Enabled());

    SettleRows(*first, 70);
    grade(false);
    // Grading once more without progress must not report again, neither the picture nor the end of
    // the whole list.
    grade(false);
    EXPECT_EQ(finished, (std::vector{second, first}));
    EXPECT_EQ(last, std::vector{first});
    EXPECT_FALSE(tool->GetComponent<BoxCollider>()->Enabled());
}

TEST_F(Strokes, ADraggedToolColoursAPictureToItsFinishThroughLuaHandlers)
{
    SceneObject::Create()->AddComponent<Scheduler>();
    SetLuaGlobal("tool", tool);
    SetLuaGlobal("picture", AddPicture(PaintShaders::DrawColorEffect, SolidImage(Color::White, 256, 256)));
    RunLua(R"(
        picture.Type = RendererUtil.DrawType.DrawColor1
        picture.DrawColor = Color(0, 1, 0)
        finishes = 0
        local settle = PaintFinishSettle()
        local function grade(moving)
            GameShared.UtilPaintFinish({picture}, settle, tool.sceneObject, moving, nil, function() finishes = finishes + 1 end)
        end
        tool.OnTouchBegin:Add(function(sender) picture:OnBegin(sender, true); return true end)
        tool.OnMoving:Add(function(sender) picture:OnMoving(sender, function() grade(true) end) end)
        tool.OnTouchEnd:Add(function(sender)
            picture:OnEnd(sender, CanvasUtil.SaveMaterialUseTexture.ALL, function() grade(false) end)
        end))");

    Finger finger(*this);
    finger.Press(PixelOf(Home));
    // Each row crosses the canvas in 14 frames of 20 pixels. The short moves before and after stay
    // outside its edge, and no finish may come before the rows reach the upper half.
    for (float y = -100; y <= 100; y += 50)
    {
        EXPECT_TRUE(y > 0 || EvalLua<int>("finishes") == 0);
        finger.MoveTo(PixelOf(Vector2(140, y)), 2);
        finger.MoveTo(PixelOf(Vector2(-140, y)), 14);
        finger.MoveTo(PixelOf(Vector2(140, y)), 2);
    }
    EXPECT_EQ(EvalLua<int>("finishes"), 1);
    EXPECT_THAT(ColorAt({-70, 50}), IsColor(Green));
    // The finish sets up a single delayed call, although grading goes on with further moves.
    EXPECT_EQ(tool->Owner().GetComponents<Schedule>().size(), 1);

    EXPECT_TRUE(tool->IsTouched());
    // The finger is never lifted. About three seconds after the finish the tool is let go by
    // itself, which runs the end of the stroke and so saves the picture, without a second finish.
    StepSeconds(3.1f);
    EXPECT_FALSE(tool->IsTouched());
    EXPECT_FALSE(tool->GetComponent<BoxCollider>()->Enabled());
    RunLua("assert(finishes == 1 and picture.SavedTexture:GetPixel(58, 178).r < 0.05)");
}

TEST_F(Strokes, TheSecondColouringStyleStampsUnderTheFinger)
{
    const Ref<RendererUtil> picture = AddPicture(PaintShaders::DrawColorEffect, SolidImage(Color::White));
    picture->SetType(RendererUtil::DrawType::DrawColor2);
    picture->m_drawMoment = RendererUtil::DrawMomentType::BeginAndMoving;
    picture->m_drawColor = Blue;
    picture->m_drawScale = Vector2(0.5f);
    tool->GetTransform().SetLocalPosition({50, 50, 0});

    int calls = 0;
    tool->OnTouchBegin.Add([&](Ref<DragObject> sender) {
        picture->OnBegin(sender, true, [&] { ++calls; });
        return true;
    });
    // The finger is inside the tool, which spans 30 to 70, but off its centre. The stamp of 16
    // pixels lands under the finger and leaves the tool's centre, 15 away on both axes, white.
    Finger(*this).Press(PixelOf(Vector2(65, 35)));
    EXPECT_EQ(calls, 2);
    EXPECT_THAT(ColorAt({65, 35}), IsColor(Blue));
    EXPECT_THAT(ColorAt({50, 50}), IsColor(Color::White));
}

TEST_F(Strokes, AKeptBoardGoesOnWhereItWasLeftOnScreenAndInProgress)
{
    const auto colouring = [&](Vector2 position) {
        const Ref<RendererUtil> picture =
            AddPicture(PaintShaders::DrawColorEffect, SolidImage(Color::White, 256, 256), position);
        picture->SetType(RendererUtil::DrawType::DrawColor1);
        picture->m_drawColor = Green;
        return picture;
    };
    const Vector2 left{-300, 0};
    const Ref<RendererUtil> first = colouring(left);
    Dab(*first, left + Vector2(-64, 64));
    const float progress = first->GetDrawPercentage(false);
    // Through PNG and back, as a board would be when it is kept in a file.
    const Ref<Texture2D> kept = New<Texture2D>(DecodeImage(first->m_canvas->ReadBoard()->EncodeToPNG()));

    const Ref<RendererUtil> next = colouring({});
    next->ResumeBoard(kept);
    Step();
    EXPECT_THAT(ColorAt({-64, 64}), IsColor(Green));
    // A board put back upside down would colour the first of these points, and one mirrored
    // sideways the second.
    for (const Vector2& mirrored : {Vector2(-64, -64), Vector2(64, 64)})
        EXPECT_THAT(ColorAt(mirrored), IsColor(Color::White)) << mirrored.x << ", " << mirrored.y;

    // A stroke counts the rectangle around its round brush, the board only what the brush coloured. Painting the same
    // place again adds no more than the rectangle's corners, and another place a whole dab.
    const float resumed = next->GetDrawPercentage(false);
    // A circle fills pi / 4, or about 79 percent, of the square around it, so the resumed progress
    // is about a fifth lower.
    EXPECT_NEAR(resumed, progress, progress * 0.3f);
    Dab(*next, {-64, 64});
    EXPECT_LT(next->GetDrawPercentage(false) - resumed, progress * 0.3f);
    const float again = next->GetDrawPercentage(false);
    Dab(*next, {-64, -64});
    EXPECT_NEAR(next->GetDrawPercentage(false) - again, progress, progress * 0.1f);
}

TEST_F(Strokes, ScriptsKeepABoardFromTheCanvasAndGoOnFromItThroughTheControllerAlone)
{
    const Ref<RendererUtil> picture = AddPicture(PaintShaders::DrawColorEffect, SolidImage(Color::White, 256, 256));
    picture->SetType(RendererUtil::DrawType::DrawColor1);
    picture->m_drawColor = Green;
    Dab(*picture, {-64, 64});
    SetLuaGlobal("picture", picture);
    // The board is cleared after it was read, so what was read must be a copy of its own for the
    // green to come back.
    RunLua(R"(
        kept = picture.Canvas:ReadBoard()
        picture:ClearRender(false)
        picture:ResumeBoard(kept))");
    Step();
    EXPECT_THAT(ColorAt({-64, 64}), IsColor(Green));

    // Put back without being counted, a board would leave the progress behind what the picture shows.
    EXPECT_THAT(LuaError("picture.Canvas:LoadBoard(kept)"), HasSubstr("LoadBoard"));
}

TEST_F(Strokes, AFinishedPictureMayRefuseMoreAndItsMaterialFades)
{
    const Ref<RendererUtil> renderer = AddDirt();
    renderer->m_drawFinish = true;
    renderer->m_whenDrawFinishCanContinueDraw = false;
    Dab(*renderer, {});
    // The refused stroke painted nothing, so there is nothing to go back from and the callback
    // must not be called.
    renderer->OnGoBack(tool, [] { ADD_FAILURE(); });
    EXPECT_THAT(ColorAt({}), IsColor(Red));

    renderer->DoMaterialAlpha(0.2f, 0.5f, Ease::Linear, true);
    // Comes while the first fade is still running and is ignored, so the alpha settles at 0.5. The
    // same call succeeds once that fade is over.
    renderer->DoMaterialAlpha(0.1f, 0, Ease::Linear, true);
    StepSeconds(0.3f);
    EXPECT_THAT(ColorAt({}), IsColor({0.5f, 0, 0}));
    renderer->DoMaterialAlpha(0.1f, 0, Ease::Linear, true);
    StepSeconds(0.2f);
    EXPECT_EQ(renderer->GetMaterialAlpha(), 0);

    renderer->GetTransform().SetLocalScale({2, 1, 1});
    // The picture is twice as wide as high, so the height of the stamp is doubled to keep its
    // shape on the stretched surface.
    renderer->SetDrawScale({2, 2}, true, true);
    EXPECT_EQ(renderer->m_drawScale, Vector2(2, 4));
}
} // namespace
