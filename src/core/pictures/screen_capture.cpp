/*
 * Holds one current capture in the shared `CaptureState` and lets callers make, clip, save and
 * release it. `CaptureScreen` prepares a render texture and a readable texture, and `Shoot` draws
 * the camera into the first and copies it to the second. `CaptureScreenFromFile` fills only the
 * second, and the missing render texture is how `ExpectCameraCapture` tells the two kinds apart.
 * Clipping needs a camera capture, as does the watermark step, whose pending data is also kept in
 * this state.
 */
#include "core/pictures/screen_capture.h"

#include "core/files/file_paths.h"
#include "core/objects/object_search.h"
#include "core/pictures/picture_files.h"
#include "platform/base/log.h"
#include "platform/base/scoped_value.h"
#include "platform/net/web_request.h"
#include "platform/reflect/registry.h"
#include "platform/render/image_files.h"
#include "platform/scene/screen.h"

namespace QZUtils
{
namespace
{
constexpr int DepthBits = 24;
constexpr float FileTimeout = 3;
constexpr std::string_view FileScheme = "file://";

std::string AsUrl(const std::string& pathOrUrl)
{
    return Contains(pathOrUrl, "://") ? pathOrUrl : std::string(FileScheme) + pathOrUrl;
}

// `type_identity_t` keeps the second parameter out of deduction: T comes from `kept` alone, so a
// plain `nullptr` can be passed too.
template <class T>
void Replace(Ref<T>& kept, std::type_identity_t<Ref<T>> replacement)
{
    // The new object is stored before the old one is destroyed, so `kept` does not refer to a
    // destroyed object in between.
    Destroy(std::exchange(kept, std::move(replacement)));
}
} // namespace

// The pending callback is dropped without being called. Each reference is cleared as it is used,
// so a second call finds no raised camera and leaves the depth alone.
void AppendWatermarkInfo::Disarm()
{
    NeedAppendWatermark = false;
    OnAppendWatermarkOver = nullptr;
    if (const Ref<Camera> camera = std::exchange(raisedCamera, nullptr))
        camera->depth = UICameraDepth;
    GameUtils::ActiveGameObject(std::exchange(CurWatermarkTemp, nullptr), false);
}

bool CaptureState::ExpectCameraCapture() const
{
    // Both are needed: after `CaptureScreenFromFile` there is a texture but no render texture, and
    // such a capture is refused.
    if (s_lastCSRender && s_lastCSTexture)
        return true;
    Log::Error("Please use CaptureScreen before call me!");
    return false;
}

void CaptureState::Shoot(Camera& camera)
{
    // The redirection lasts for this scope only, so the camera gets its earlier target back on
    // return.
    const ScopedValue redirected(camera.targetTexture, s_lastCSRender);
    camera.Render();

    // Not before the drawing: a watermark template shows this very texture.
    const PixelRect whole{0, 0, s_lastCSRender->Width(), s_lastCSRender->Height()};
    // After a clip the texture is smaller than the render texture. With a 1920x1080 screen and a
    // 400x300 clip, it is given 1920x1080 pixels again in its own format. This is the texture's
    // own `Replace`, which works on the same object, so a widget that shows it keeps a valid
    // reference; the helper above would destroy it.
    if (s_lastCSTexture->Size() != s_lastCSRender->Size() || !s_lastCSTexture->IsReadable())
        s_lastCSTexture->Replace(Image(whole.width, whole.height, s_lastCSTexture->Format()));

    // `ReadPixels` names no source: it reads from the active render texture, which this line sets
    // for the scope.
    const ScopedRenderTarget source(s_lastCSRender);
    s_lastCSTexture->ReadPixels(whole);
}

Ref<Texture2D> CaptureScreen(Camera& camera, bool isTransparent, int cullingMask)
{
    // Comes before the first change to the shared state, so a dead camera does not disturb the
    // current capture.
    camera.RequireAlive();
    CaptureState& capture = State<CaptureState>();
    // An empty name marks the capture as a camera's, so saving encodes the texture instead of
    // copying a file.
    capture.s_lastCSFromFileName.clear();

    const Screen& screen = State<Screen>();
    const Vector2 size(screen.width, screen.height);
    const TextureFormat format = isTransparent ? TextureFormat::RGBA32 : TextureFormat::RGB24;
    Ref<RenderTexture>& render = capture.s_lastCSRender;
    Ref<Texture2D>& texture = capture.s_lastCSTexture;

    // Taken before anything is replaced, and it renews both textures. Going from opaque to
    // transparent at the same screen size replaces both; repeating an opaque capture reuses both,
    // so a texture returned earlier then shows the new picture. After a clip only the smaller
    // texture is replaced, if the format stays the same.
    const bool formatChanged = texture && texture->Format() != format;
    if (!render || render->Size() != size || formatChanged)
        Replace(render, New<RenderTexture>(screen.width, screen.height, DepthBits));
    if (!texture || texture->Size() != size || formatChanged)
        Replace(texture, New<Texture2D>(screen.width, screen.height, format));

    const ScopedValue mask(camera.cullingMask, cullingMask == -1 ? camera.cullingMask : cullingMask);
    capture.Shoot(camera);
    return texture;
}

Ref<Texture2D> CaptureScreen(bool isTransparent, int cullingMask)
{
    if (const Ref<Camera> camera = Camera::Main())
        return CaptureScreen(*camera, isTransparent, cullingMask);

    // The earlier capture stays current in this case.
    Log::Message("QZUtils CaptureScreen: not found the mainCamera.");
    return nullptr;
}

Ref<Texture2D> CaptureScreenFromFile(const std::string& fullPath)
{
    // Dropping the render texture as well keeps a later clip from cutting out of an older camera
    // picture. Since this happens before the request, a failed load leaves no capture at all.
    ReleaseLastScreenshot();
    CaptureState& capture = State<CaptureState>();
    capture.s_lastCSFromFileName.clear();

    const WebRequest request(AsUrl(fullPath));
    if (!request.BlockUntilDone(FileTimeout) || request.Failure())
        return nullptr;
    if (!Guarded([&] { capture.s_lastCSTexture = New<Texture2D>(DecodeImage(request.Body())); }))
        return nullptr;

    // Set only once the picture is decoded, so a failed load does not leave a name behind.
    capture.s_lastCSFromFileName = fullPath;
    return capture.s_lastCSTexture;
}

Ref<Texture2D> ClipCaptureScreenTexture(float x, float y, float w, float h)
{
    CaptureState& capture = State<CaptureState>();
    if (!capture.ExpectCameraCapture())
        return nullptr;

    // Cut from the render texture, not from the current capture, so clips do not build on each
    // other: after a clip at (100, 100), one at (0, 0) again starts in the corner of the whole
    // picture. Reading comes before `Replace`, so a part that is out of range throws while the old
    // texture is still in place.
    const Image part = capture.s_lastCSRender->Read(PixelRect::Of({x, y, w, h}));
    Replace(capture.s_lastCSTexture, New<Texture2D>(part.ConvertedTo(TextureFormat::RGB24)));
    return capture.s_lastCSTexture;
}

Ref<Texture2D> GetLastScreenshotTexture2D()
{
    return State<CaptureState>().s_lastCSTexture;
}

bool SaveLastScreenshot(const std::string& toFileNameFullPath, bool)
{
    const CaptureState& capture = State<CaptureState>();
    const std::string source = AsUrl(capture.s_lastCSFromFileName);
    if (capture.s_lastCSFromFileName.empty() || !source.starts_with(FileScheme))
        return GameUtils::SaveTexture(capture.s_lastCSTexture, toFileNameFullPath);

    // The bytes are copied unchanged, so a JPEG source stays a JPEG whatever the extension of the
    // target says.
    CopyFile(source.substr(FileScheme.size()), toFileNameFullPath);
    return true;
}

std::optional<std::string> SaveLastScreenshot(bool isTransparent)
{
    const std::string path = TemporaryFilePath("screenshot.png");
    return SaveLastScreenshot(path, isTransparent) ? std::optional(path) : std::nullopt;
}

void ReleaseLastScreenshot()
{
    CaptureState& capture = State<CaptureState>();
    Replace(capture.s_lastCSRender, nullptr);
    Replace(capture.s_lastCSTexture, nullptr);
    capture.s_watermarkInfo->Disarm();
}
} // namespace QZUtils

void DescribeScreenCapture(Registry& types)
{
    using namespace QZUtils;
    using Info = AppendWatermarkInfo;

    types.Class<Info>("QZUtils.AppendWatermarkInfo")
        .Field("NeedAppendWatermark", &Info::NeedAppendWatermark)
        .Field("WaitTime", &Info::WaitTime)
        .Field("CurWatermarkTemp", &Info::CurWatermarkTemp)
        .Field("UICameraDepth", &Info::UICameraDepth)
        .Field("OnAppendWatermarkOver", &Info::OnAppendWatermarkOver)
        .Internal("raisedCamera", &Info::raisedCamera);

    // `Defaults` belongs to the function registered just before it. Default arguments are not part
    // of a function pointer's type, so the values in the header are repeated here and must be kept
    // equal.
    types.Statics("QZUtils")
        .StaticField("s_lastCSRender", &CaptureState::s_lastCSRender, Scripts::ReadOnly)
        .StaticField("s_lastCSTexture", &CaptureState::s_lastCSTexture, Scripts::ReadOnly)
        .StaticField("s_lastCSFromFileName", &CaptureState::s_lastCSFromFileName, Scripts::ReadOnly)
        .StaticField("s_watermarkInfo", &CaptureState::s_watermarkInfo, Scripts::ReadOnly)
        .Static("CaptureScreen", Overload<Camera&, bool, int>(&CaptureScreen))
        .Defaults(false, -1)
        .Static("CaptureScreen", Overload<bool, int>(&CaptureScreen))
        .Defaults(false, -1)
        .Static("CaptureScreenFromFile", &CaptureScreenFromFile)
        .Static("ClipCaptureScreenTexture", &ClipCaptureScreenTexture)
        .Static("GetLastScreenshotTexture2D", &GetLastScreenshotTexture2D)
        .Static("SaveLastScreenshot", Overload<const std::string&, bool>(&SaveLastScreenshot))
        .Static("SaveLastScreenshot", Overload<bool>(&SaveLastScreenshot))
        .Static("ReleaseLastScreenshot", &ReleaseLastScreenshot);
}
