/*
 * Checks saving, loading and showing pictures, and capturing the screen with or without a
 * watermark. The capture tests share a fixture whose wall of four coloured quarters fills a small
 * square screen, so a single pixel tells which part of the picture landed where. CaptureScreen
 * leaves a last screenshot behind, and clipping, saving, releasing and the template watermark all
 * work on that one, so the order of calls matters. A template watermark needs several frames and
 * hands its result to the keep callback, while the quad watermark returns at once.
 */
#include "core/pictures/picture_files.h"
#include "core/pictures/watermark.h"
#include "platform/render/image_files.h"
#include "platform/scene/screen.h"
#include "platform/ui/ui_camera.h"
#include "support/full_disk.h"
#include "support/pixels.h"
#include "support/utility_test.h"

namespace
{
using namespace QZUtils;
using testing::ElementsAre;
using PictureFiles = UtilityTest;

TEST_F(PictureFiles, AreSavedLoadedShownAndRemoved)
{
    SetLuaGlobal("picture", New<Texture2D>(QuartersImage()));
    SetLuaGlobal("path", engine->DataFolder() + "/art.png");
    // "art" is stored as art.png in the data folder, which is why path can name the same file.
    // Removing it a second time returns false. The widget's texture is checked only after the file
    // is gone, so it must hold its own pixels.
    RunLua(R"(
        assert(G.SaveTextureToPersistent(picture, "art") and not G.SaveTextureToPersistent(nil, "art"))
        local root = make("Root")
        _, widget = make("Canvas", root, TextureWidget)
        assert(G.SetTexture2UITexture(root, "Canvas", path) and not G.SetTexture2UITexture(widget, "missing"))
        assert(G.GetSprite("art").rect.width == 16)
        assert(G.RemoveTextureToPersistent("art") and not G.RemoveTextureToPersistent("art"))
        assert(G.GetTextureFrom("art") == nil)
        fails(Q.SaveTextureToDisk, picture, path .. "/in/no/folder.png")
    )");
    ExpectQuarters(EvalLua<Ref<Texture2D>>("widget.mainTexture")->Pixels());
}

TEST_F(PictureFiles, ASaveThatBreaksOffLeavesTheEarlierPicture)
{
    GameUtils::SaveTextureToPersistent(New<Texture2D>(QuartersImage()), "art");

    // The FullDisk temporary lives until the whole expression ends, so the disk is full for the
    // entire save. The extra parentheses keep its comma from splitting the macro's arguments.
    EXPECT_THROW((FullDisk(20), GameUtils::SaveTextureToPersistent(SolidTexture(Red), "art")), IoError);
    ExpectQuarters(GameUtils::GetTextureFrom("art")->Pixels());
}

/// A main camera that sees four coloured quarters and the UI, and a UI camera at depth 1.
struct Capture : UtilityTest
{
    static constexpr int Side = 96;

    // Options are set in the constructor because SetUp already works with the finished screen.
    Capture() { options.screenWidth = options.screenHeight = Side; }

    void SetUp() override
    {
        UtilityTest::SetUp();
        root = UiRoot::Create()->Owner();
        UiCamera::GetCamera()->depth = 1;
        camera = SceneObject::Create()->AddComponent<Camera>();
        // Copying comes first, since it would overwrite the settings below. Only what differs from
        // the UI camera is then set.
        camera->CopyFrom(*UiCamera::GetCamera());
        camera->isMain = true;
        camera->depth = -1;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->cullingMask = Layers::Everything;

        wall = AddWidget<TextureWidget>(*root);
        wall->SetMainTexture(New<Texture2D>(QuartersImage()));
        // The view is 768 units high on 96 pixels, 8 units to the pixel, so the wall covers the
        // screen exactly.
        wall->SetDimensions(768, 768);
    }

    /// Hidden, with a black mark in the middle.
    Ref<SceneObject> MakeTemplate()
    {
        const Ref<SceneObject> frame = SceneObject::Create("Frame", root->GetTransform());
        // This widget gets no picture here. The watermark tests hide the wall and still find its
        // quarters in the result, which must then come from the captured texture shown through the
        // template.
        AddWidget<TextureWidget>(*frame, "Texture");
        AddWidget<TextureWidget>(*frame)->SetMainTexture(SolidTexture(Color::Black));
        frame->SetActive(false);
        return frame;
    }

    void Frames(int count)
    {
        // Step stands in the loop's last clause, so it runs after the watermark step of the same
        // round.
        for (; count > 0; --count, Step())
            RunWatermarkStep();
    }

    Ref<SceneObject> root;
    Ref<Camera> camera;
    Ref<TextureWidget> wall;
    Ref<Texture2D> marked;
    // Captures this, so the callback must not outlive the fixture.
    EventAppendWatermarkOver keep = [this](Ref<Texture2D> result) { marked = result; };
};

TEST_F(Capture, ReusesItsTextureUntilTheFormatOrTheScreenChanges)
{
    const Ref<Texture2D> first = CaptureScreen();
    ExpectQuarters(first->Pixels());
    // A mask of 0 draws no layer, which leaves the black background. The same texture is filled
    // again, so first now shows the new picture and its old pixels are lost.
    EXPECT_EQ(CaptureScreen(false, 0), first);
    EXPECT_THAT(first->GetPixel(9, 9), IsColor(Color::Black));
    EXPECT_EQ(camera->cullingMask, Layers::Everything);
    EXPECT_FALSE(camera->targetTexture);

    // The first argument asks for transparency: the empty background is now clear instead of
    // black, which needs another format and so another texture.
    EXPECT_THAT(CaptureScreen(true, 0)->GetPixel(9, 9), IsColor(Color::Clear));

    State<Screen>().width = State<Screen>().height = 2 * Side;
    EXPECT_EQ(CaptureScreen(true)->Width(), 2 * Side);
    ExpectQuarters(GetLastScreenshotTexture2D()->Pixels());
}

TEST_F(Capture, IsClippedAndSaved)
{
    EXPECT_FALSE(ClipCaptureScreenTexture(0, 0, 1, 1));
    EXPECT_THAT(TakeErrors(), ElementsAre("Please use CaptureScreen before call me!"));
    EXPECT_EQ(SaveLastScreenshot(false), std::nullopt);

    CaptureScreen(true);
    // 90 + 10 = 100 reaches past the width of 96. The failed clip leaves the capture usable for
    // the next one.
    EXPECT_THROW(ClipCaptureScreenTexture(90, 0, 10, 10), RangeError);
    EXPECT_EQ(ClipCaptureScreenTexture(60, 10, 20, 10)->Format(), TextureFormat::RGB24);
    // A clip replaces the last screenshot, so the saved file is 20 pixels wide, not 96.
    const Image saved = DecodeImage(ReadFile(SaveLastScreenshot(false).value()));
    EXPECT_EQ(saved.Width(), 20);
    EXPECT_THAT(saved.At(5, 5), IsColor(Green));
}

TEST_F(Capture, FromAFileIsSavedByteForByte)
{
    // Decoders ignore bytes after the end of a PNG, and encoding the picture again would drop
    // them. Finding the trailer in the saved file proves that the file itself was copied.
    const std::string bytes = EncodePng(QuartersImage()) + "trailer";
    WriteFile(folder / "photo.png", bytes);
    ExpectQuarters(CaptureScreenFromFile(folder / "photo.png")->Pixels());
    EXPECT_EQ(ReadFile(SaveLastScreenshot(false).value()), bytes);

    // A failed load also forgets the earlier picture, so there is nothing left to save.
    EXPECT_FALSE(CaptureScreenFromFile(folder / "missing.png"));
    EXPECT_EQ(SaveLastScreenshot(false), std::nullopt);
}

TEST_F(Capture, ScriptsReadItsStateButCannotSetIt)
{
    WriteFile(folder / "photo.png", EncodePng(QuartersImage()));
    WriteFile(folder / "private.txt", "not a picture of the child's");
    CaptureScreenFromFile(folder / "photo.png");
    SetLuaGlobal("other", folder / "private.txt");
    // The watermark entry is false because a nil value would vanish from the table and never be
    // tried. The plain flag of find matters too, as the dots and the hyphen in the message are
    // pattern characters.
    RunLua(R"(
        local replacements = { s_lastCSRender = RenderTexture(2, 2, 0), s_lastCSTexture = Texture2D(2, 2),
                               s_lastCSFromFileName = other, s_watermarkInfo = false }
        for name, replacement in pairs(replacements) do
            local kept = QZUtils[name]
            local ok, message = pcall(function() QZUtils[name] = replacement end)
            assert(not ok and message:find("QZUtils." .. name .. ": it is read-only", 1, true), message)
            assert(QZUtils[name] == kept, name)
        end)");
    // SaveLastScreenshot copies the file that s_lastCSFromFileName names, so the name must still
    // be the one the capture set.
    EXPECT_NE(ReadFile(SaveLastScreenshot(false).value()), "not a picture of the child's");
}

TEST_F(Capture, AWatermarkTemplateIsLaidOverItAndTheCameraGetsItsDepthBack)
{
    CaptureScreen();
    wall->Owner().SetActive(false);
    const Ref<SceneObject> replaced = MakeTemplate(), frame = MakeTemplate();
    QZVEXITools::AppendWatermarkTemplate(replaced, keep, 0, 50);
    // The second template takes the place of the first. The camera must later return to 1, its
    // depth before both, and not to the 50 of the first.
    QZVEXITools::AppendWatermarkTemplate(frame, keep, 0, 60);
    Frames(1);
    EXPECT_FALSE(marked);
    EXPECT_EQ(UiCamera::GetCamera()->depth, 60);

    // The callback comes within three frames in all; one was not enough.
    Frames(2);
    ASSERT_EQ(marked, GetLastScreenshotTexture2D());
    ExpectQuarters(marked->Pixels());
    EXPECT_THAT(marked->GetPixel(Side / 2, Side / 2), IsColor(Color::Black));
    EXPECT_EQ(UiCamera::GetCamera()->depth, 1);
    EXPECT_EQ(camera->depth, -1);
    EXPECT_FALSE(replaced->ActiveSelf() || frame->ActiveSelf());
}

TEST_F(Capture, AClippedOneIsStillInItsWatermarkedPicture)
{
    CaptureScreen();
    // Keeps only the green quarter. Pixel (32, 32) lies left of the middle at 48, in another
    // quarter of the full picture, so green there shows that the clipped one was used.
    ClipCaptureScreenTexture(Side / 2, 0, Side / 2, Side / 2);
    wall->Owner().SetActive(false);
    QZVEXITools::AppendWatermarkTemplate(MakeTemplate(), keep, 0, 50);
    Frames(3);
    ASSERT_TRUE(marked);
    EXPECT_THAT(marked->GetPixel(Side / 3, Side / 3), IsColor(Green));
}

TEST_F(Capture, ReleasingItCallsTheWatermarkOff)
{
    CaptureScreen();
    // The wall has none of the children that MakeTemplate adds, so it is logged and refused.
    EXPECT_THROW(QZVEXITools::AppendWatermarkTemplate(wall->Owner(), keep, 0, 50), NullReferenceError);
    EXPECT_THAT(TakeErrors(), ElementsAre("Error Watermark Template!"));

    QZVEXITools::AppendWatermarkTemplate(MakeTemplate(), keep, 0, 50);
    ReleaseLastScreenshot();
    EXPECT_EQ(UiCamera::GetCamera()->depth, 1);
    // One frame more than the three that finish a watermark elsewhere.
    Frames(4);
    EXPECT_FALSE(marked);
}

TEST_F(Capture, AQuadWatermarkFillsTheCornerOfThatCaptureOnly)
{
    for (const std::string file : {"Prefabs/WaterMark3D.prefab", "Materials/WaterMark3D.mat", "Meshes/Quad.mesh"})
        AddBuiltIn(file, ReadFile(ContentFolder() + "/Assets/Resources/" + file));
    AddBuiltIn("Mark.png", EncodePng(SolidImage(Color::Black, 160, 80))); // 20 by 10 pixels on this screen.

    // The mark covers x from 76 to 95 and y from 0 to 9, so (76, 9) is its inner corner and (75,
    // 9) and (76, 10) lie just outside.
    const Image image = QZVEXITools::CaptureScreenWithWaterMark3D("Mark", false, -1)->Pixels();
    EXPECT_THAT(image.At(Side - 1, 0), IsColor(Color::Black));
    EXPECT_THAT(image.At(Side - 20, 9), IsColor(Color::Black));
    EXPECT_THAT(image.At(Side - 21, 9), IsColor(Green));
    EXPECT_THAT(image.At(Side - 20, 10), IsColor(Green));
    EXPECT_THAT(CaptureScreen()->GetPixel(Side - 1, 0), IsColor(Green));
}
} // namespace
