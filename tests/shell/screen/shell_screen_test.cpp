#include "core/settings.h"
#include "platform/base/files.h"
#include "platform/render/image_files.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"
#include "shell/screen/android_adapter.h"
#include "shell/screen/health_notice_control.h"
#include "shell/screen/static_splash.h"
#include "support/pixel_screen_test.h"
#include "support/test_server.h"

using testing::ElementsAre, testing::SizeIs;

namespace
{
using ShellScreen = PixelScreenTest;

TEST_F(ShellScreen, TheSplashCoversTheScreenUndistortedAndFadesAway)
{
    AddBuiltIn("Color.shader", ReadFile(ContentFolder() + "/Assets/Resources/Shaders/Color.shader"));
    Image wide = SolidImage(Color::Black, 48, 16);
    wide.Paste(QuartersImage(), 16, 0);
    WriteFile(engine->ShippedFolder() + "/splash/Default-Portrait.png", EncodePng(wide));
    WriteFile(engine->ShippedFolder() + "/broken/Default-Portrait.png", "no picture");
    AddCamera(Blue);

    StaticSplash::Show("splash");
    StaticSplash::Show("splash");
    ExpectQuarters(ScreenImage());

    StaticSplash::Hide();
    StaticSplash::Hide();
    EXPECT_THAT(TakeErrors(), ElementsAre("仅能存在一个静态Splash!", "需要先调用StaticSplash.Show"));
    StepSeconds(0.3f);
    EXPECT_NEAR(ScreenPixel(16, 16).r, 0.5f, 0.08f);
    StepSeconds(0.2f);
    EXPECT_FALSE(SceneObject::Find("__StaticSplash__"));

    StaticSplash::Show("broken");
    EXPECT_THAT(TakeErrors(), SizeIs(1));
    EXPECT_THAT(ScreenPixel(0, 63), IsColor(Color::White));
}

TEST_F(ShellScreen, TheSplashFetchesItsPictureWhenTheShippedFolderIsAUrl)
{
    TestServer server;
    server.Serve("/shipped/splash/Default-Landscape.png", EncodePng(QuartersImage()));
    options.appFolder = server.Url();
    options.screenWidth = 128;

    for (const auto& [splashPath, found] : {std::pair{"splash", true}, {"missing", false}})
    {
        Restart();
        StaticSplash::Show(splashPath);
        EXPECT_EQ(bool(FindObjectOfType<MeshRenderer>()->OwnMaterial()->MainTexture()), found) << splashPath;
    }
}

TEST_F(ShellScreen, CamerasAreNarrowedOnWideScreensOnly)
{
    struct Case
    {
        Screen screen;
        float designBand, sixteenByNineBand;
    };
    for (const auto& [screen, designBand, sixteenByNineBand] :
         {Case{{2436, 1125}, 0.8196f, 0.8210f}, {{1920, 1080}, 0.9983f, 1}, {{1024, 768}, 1, 1}})
    {
        SCOPED_TRACE(screen.width);
        Restart();
        State<Screen>() = screen;
        const auto expectBand = [](const Camera& camera, float width) {
            EXPECT_NEAR(camera.rect.width, width, 1e-4f);
            EXPECT_NEAR(camera.rect.x, (1 - width) / 2, 1e-4f);
        };

        const Ref<Camera> main = AddCamera(Red), background = AddCamera(Red), loading = AddCamera(Red);
        background->SetName("CameraBg");
        loading->SetName("CameraLoading");
        main->rect.height = 0.5f;
        AndroidAdapter::SetCameraRect();
        expectBand(*main, sixteenByNineBand);
        EXPECT_EQ(main->rect.height, 0.5f);
        expectBand(*background, 1);
        expectBand(*loading, 1);
        EXPECT_THAT(background->backgroundColor, IsColor(AndroidAdapter::IsFullScreen() ? Color::Black : Red));
        EXPECT_THAT(loading->backgroundColor, IsColor(Red));

        main->isMain = true;
        AndroidAdapter::ResetMainCameraRect();
        expectBand(*main, designBand);
        loading->Owner().AddComponent<AndroidAdapter>();
        expectBand(*loading, designBand);
    }
}

TEST_F(ShellScreen, TheHealthNoticeShowsInChineseOnlyAndFillsItsLines)
{
    AddBuiltIn("SettingAsset.asset", R"({"type": "TOLVO.SettingAsset"})");
    using enum SystemLanguage;
    for (const auto& [language, asked, withLines, shown] : {std::tuple{Chinese, true, true, true},
                                                            {Chinese, true, false, true},
                                                            {Chinese, false, true, false},
                                                            {ChineseSimplified, true, true, false}})
    {
        SettingReader::ScriptableObject()->Language = language;
        const Ref<SceneObject> object = SceneObject::Create();
        object->SetActive(false);
        const Ref<HealthNoticeControl> notice = object->AddComponent<HealthNoticeControl>();
        for (Ref<Label>* line : {&notice->copyright1Lbl, &notice->copyright2Lbl, &notice->copyright3Lbl})
            *line = SceneObject::Create("Line", object->GetTransform())->AddComponent<Label>();
        notice->showHealthNotice = asked;
        notice->showTolvoGameCode = withLines;
        notice->code5 = "five";
        notice->code6 = "six";

        object->SetActive(true);
        EXPECT_EQ(object->ActiveSelf(), shown);
        EXPECT_EQ(notice->copyright3Lbl->Text(), withLines ? "five six" : "");
        EXPECT_EQ(notice->copyright3Lbl->Owner().ActiveSelf(), withLines);
    }
}
} // namespace
