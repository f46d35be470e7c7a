/*
 * Fits a camera's viewport and a texture to the wanted capture size, then renders one frame off
 * screen and saves it. SetUp has to run before a capture, because it finds the camera and makes
 * the texture that RenderCamera fills and CaptureFrame writes to disk.
 */
#include "effects/screenshots/screenshot_recorder.h"

#include "core/pictures/picture_files.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/screen.h"

namespace
{
constexpr float DesignWidth = 1363, DesignHeight = 768, WideAspect = 1.7777778f;
} // namespace

void ScreenshotRecorder::Describe(Registry& types)
{
    using Self = ScreenshotRecorder;
    types.Class<Self, Component>("ScreenshotRecorder")
        .Field("CaptureWidth", &Self::CaptureWidth)
        .Field("CaptureHeight", &Self::CaptureHeight)
        .Field("fileName", &Self::fileName)
        .Internal("whiteCam", &Self::whiteCam)
        .Internal("blackCam", &Self::blackCam)
        .Internal("mainCam", &Self::mainCam)
        .Internal("textureWhite", &Self::textureWhite)
        .Method("CaptureScreen", &Self::CaptureScreen)
        .Method("realeaseShot", &Self::realeaseShot);
}

void ScreenshotRecorder::OnCreate()
{
    // An adapter that was created first gets its chance to set the size.
    Owner().SendMessage("OnRecorderCreating");
    SetUp();
}

void ScreenshotRecorder::SetUp()
{
    const Screen& screen = State<Screen>();
    const Vector2 screenSize(screen.width, screen.height), capture(CaptureWidth, CaptureHeight);

    mainCam = GetComponent<Camera>();
    // The share of the design width is corrected by the real aspect, so the strip keeps its width
    // relative to the screen's height. A width of 450 takes 0.33 of a 16:9 screen and 0.44 of a
    // 4:3 one.
    mainCam->rect.width = capture.x / DesignWidth * WideAspect / (screenSize.x / screenSize.y);
    whiteCam = BackgroundCamera(whiteCam, "White Background Camera", Color::White);
    blackCam = BackgroundCamera(blackCam, "Black Background Camera", Color::Black);

    // On a 1920 by 1080 screen the factor is 1.40625, so 450 by 500 becomes about 633 by 703.
    const Vector2 pixels = capture * (screenSize.y / DesignHeight);
    textureWhite = New<Texture2D>(ToInt(pixels.x), ToInt(pixels.y), TextureFormat::RGB24);
    Log::Message(fmt::format("Screen.width:{}Screen.height:{}", screen.width, screen.height));
}

Ref<Camera> ScreenshotRecorder::BackgroundCamera(const Ref<Camera>& existing, std::string name, Color background)
{
    const Ref<Camera> camera =
        existing ? existing : SceneObject::Create(std::move(name), GetTransform())->AddComponent<Camera>();
    camera->CopyFrom(*mainCam);
    camera->backgroundColor = background;
    return camera;
}

Routine ScreenshotRecorder::CaptureFrame()
{
    co_await EndOfFrame();
    RenderCamera();
    // The name is read after the wait, so a change made earlier in the same frame still counts.
    QZUtils::SaveTextureToDisk(*textureWhite, fileName);
}

void ScreenshotRecorder::RenderCamera()
{
    const Screen& screen = State<Screen>();
    const Ref<RenderTexture> canvas = New<RenderTexture>(screen.width, screen.height, 24);
    mainCam->targetTexture = canvas;
    mainCam->Render();
    mainCam->targetTexture = nullptr;
    mainCam->SetEnabled(false);

    const int width = textureWhite->Width(), height = textureWhite->Height();
    // Takes the middle rows: with a height of 703 on a screen of 1080, the offset is 188.
    textureWhite->SetPixels(canvas->Read({0, (screen.height - height) / 2, width, height}));
}
