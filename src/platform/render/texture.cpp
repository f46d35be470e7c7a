/*
 * Keeps a picture in up to two places, memory and the GPU, and moves its pixels between them on
 * demand. Changes to pixels in memory only widen a range of changed rows; OnGpu uploads that range
 * and may then drop the copy in memory, which RestorePixels reads back when needed. While the
 * texture is alive, one of the two places must hold the current pixels. Changes to contents or
 * sampling first draw the waiting quads, which must show the earlier state.
 */
#include "platform/render/texture.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/render/display.h"
#include "platform/render/gl/gpu_texture.h"
#include "platform/render/image_files.h"
#include "platform/render/kept.h"
#include "platform/render/render_texture.h"

namespace
{
struct PlainTextures
{
    Ref<Texture2D> white, black;
};

Ref<Texture2D> OnePixel(std::string name, Color color)
{
    Ref<Texture2D> texture = New<Texture2D>(1, 1);
    texture->SetName(std::move(name));
    texture->SetPixel(0, 0, color);
    return texture;
}
} // namespace

void Texture::Describe(Registry& types)
{
    types.Enum<FilterMode>("FilterMode", {{"Point", FilterMode::Point}, {"Bilinear", FilterMode::Bilinear}});
    types.Enum<TextureWrapMode>("TextureWrapMode",
                                {{"Repeat", TextureWrapMode::Repeat}, {"Clamp", TextureWrapMode::Clamp}});

    types.Class<Texture, Asset>("Texture")
        .Property("width", &Texture::Width)
        .Property("height", &Texture::Height)
        .Property("filterMode", &Texture::GetFilterMode, &Texture::SetFilterMode)
        .Saved()
        .Property("wrapMode", &Texture::GetWrapMode, &Texture::SetWrapMode)
        .Saved();
}

void Texture::SetFilterMode(FilterMode value)
{
    if (value != filterMode)
        RenderTexture::DrawAllWaiting();
    filterMode = value;
}

void Texture::SetWrapMode(TextureWrapMode value)
{
    if (value != wrapMode)
        RenderTexture::DrawAllWaiting();
    wrapMode = value;
}

Texture::Texture(int width, int height) : width(width), height(height)
{
    Image::RequireSize(width, height);
}

Texture::~Texture() = default;

void Texture::OnDestroy()
{
    // Quads may wait to be drawn with it.
    RenderTexture::DrawAllWaiting();
    gpu.reset();
    State<PictureChanges>().Note();
}

void Texture2D::Describe(Registry& types)
{
    using enum TextureFormat;
    types.Enum<TextureFormat>("TextureFormat", {{"Alpha8", Alpha8}, {"RGB24", RGB24}, {"RGBA32", RGBA32}});

    types.Class<Texture2D, Texture>("Texture2D")
        .Constructor<int, int, TextureFormat>()
        .Defaults(RGBA32)
        .StaticProperty("whiteTexture", &Texture2D::White)
        .StaticProperty("blackTexture", &Texture2D::Black)
        .Property("format", &Texture2D::Format)
        .Property("isReadable", &Texture2D::IsReadable)
        .Method("GetPixel", &Texture2D::GetPixel)
        .Method("SetPixel", &Texture2D::SetPixel)
        .Method("ReadPixels",
                [](Texture2D& self, Rect from, int x, int y) { self.ReadPixels(PixelRect::Of(from), x, y); })
        .Defaults(0, 0)
        .Method("LoadImage", &Texture2D::LoadImage)
        .Defaults(true)
        .Method("EncodeToPNG", &Texture2D::EncodeToPNG);
}

Ref<Texture2D> Texture2D::White()
{
    return Kept(State<PlainTextures>().white, [] { return OnePixel("White", Color::White); });
}

Ref<Texture2D> Texture2D::Black()
{
    return Kept(State<PlainTextures>().black, [] { return OnePixel("Black", Color::Clear); });
}

Texture2D::Texture2D(int width, int height, TextureFormat format) : Texture2D(Image(width, height, format)) {}

Texture2D::Texture2D(Image image) : Texture(image.Width(), image.Height())
{
    Replace(std::move(image));
}

std::int64_t Texture2D::MemorySize() const
{
    // Widened before multiplying, so that large sizes do not overflow int. A 64 x 64 RGBA32
    // texture counts 16384 bytes, or 32768 while its pixels are also in memory.
    return std::int64_t{width} * height * BytesPerPixel(format) * (holdsPixels ? 2 : 1);
}

void Texture2D::MakeUnreadable()
{
    readable = false;
    // Rows still to be uploaded exist only in memory, so the pixels must stay until OnGpu has sent
    // them; it then drops them because readable is false.
    if (changedFrom == changedTo)
        DropPixels();
}

const Image& Texture2D::Pixels() const
{
    RequireReadable();
    return KeptPixels();
}

void Texture2D::SetPixel(int x, int y, Color color)
{
    RequireReadable();
    RenderTexture::DrawAllWaiting(); // Quads that wait to be drawn with it show it as it was.
    KeptPixels().Set(x, y, color);
    MarkChanged(y, 1);
}

void Texture2D::SetPixels(const Image& part, int x, int y)
{
    RequireReadable();
    RenderTexture::DrawAllWaiting();
    // Asked only after the waiting quads are drawn, since an upload on the way can drop the
    // pixels.
    if (holdsPixels)
    {
        pixels.Paste(part, x, y);
        MarkChanged(y, part.Height());
        return;
    }
    // Here the GPU has the only copy, so the part is brought to the stored format and written
    // directly, and no rows are marked.
    PixelRect{x, y, part.Width(), part.Height()}.RequireInside(width, height);
    gpu->UploadPart(part.Format() == format ? part : part.ConvertedTo(format), x, y);
}

void Texture2D::ReadPixels(PixelRect from, int x, int y)
{
    const Ref<RenderTexture> target = RenderTexture::Active();
    SetPixels(target ? target->Read(from) : State<Display>().Capture(from), x, y);
}

void Texture2D::Replace(Image image)
{
    RequireAlive();
    Image::RequireSize(image.Width(), image.Height());
    RenderTexture::DrawAllWaiting();
    pixels = std::move(image);
    holdsPixels = true;
    if (pixels.Width() != width || pixels.Height() != height)
        State<PictureChanges>().Note();
    width = pixels.Width();
    height = pixels.Height();
    format = pixels.Format();
    readable = true;
    // The old GPU copy may differ in size or format, so it is discarded and the whole image is
    // marked for upload.
    gpu.reset();
    changedFrom = 0;
    changedTo = height;
}

void Texture2D::LoadImage(std::string_view bytes, bool keepReadable)
{
    Replace(DecodeImage(bytes));
    if (!keepReadable)
        MakeUnreadable();
}

std::string Texture2D::EncodeToPNG() const
{
    return EncodePng(Pixels());
}

Ref<EngineObject> Texture2D::Duplicate()
{
    // Pixels throws for an unreadable source, and makes a readable one keep its pixels in memory
    // from now on.
    Ref<Texture2D> copy = New<Texture2D>(Pixels());
    copy->SetName(Name());
    copy->SetFilterMode(GetFilterMode());
    copy->SetWrapMode(GetWrapMode());
    return copy;
}

void Texture2D::UnloadFromGpu()
{
    // An unreadable texture may have its only pixels on the GPU, so it keeps them there.
    if (!readable || !gpu)
        return;
    // The order matters: the read-back needs the GPU copy, and all rows are marked afterwards so
    // that the next OnGpu fills a new one.
    RestorePixels();
    gpu.reset();
    MarkChanged(0, height);
}

GpuTexture& Texture2D::OnGpu()
{
    RequireAlive();
    if (!gpu)
        gpu = std::make_unique<GpuTexture>(width, height, format);
    if (changedFrom < changedTo)
    {
        gpu->Upload(pixels, changedFrom, changedTo - changedFrom);
        changedFrom = changedTo = 0;
        // An unreadable texture gives up its pixels at once; a readable one does so only if
        // KeptPixels was never used and the GPU texture reports them stored.
        if (!readable || (!keepsPixels && gpu->Stored()))
            DropPixels();
    }
    return *gpu;
}

void Texture2D::OnDestroy()
{
    Texture::OnDestroy();
    DropPixels();
}

void Texture2D::RequireReadable() const
{
    RequireAlive();
    if (!readable)
        throw InvalidOperationError(fmt::format("The texture \"{}\" is not readable", Name()));
}

void Texture2D::DropPixels() const
{
    pixels = {};
    holdsPixels = false;
}

void Texture2D::RestorePixels() const
{
    // Pixels already in memory are left alone, since they may contain rows that the GPU has not
    // seen.
    if (!holdsPixels)
        pixels = gpu->Read(width, height, format);
    holdsPixels = true;
}

Image& Texture2D::KeptPixels() const
{
    RestorePixels();
    keepsPixels = true;
    return pixels;
}

void Texture2D::MarkChanged(int firstRow, int rows)
{
    // One range covers all changes: row 2 and then row 7 give 2 to 8, and the rows between are
    // sent along. An empty range takes the new start as it is, because a minimum with its 0 would
    // stretch it to the first row.
    changedFrom = changedFrom < changedTo ? std::min(changedFrom, firstRow) : firstRow;
    changedTo = std::max(changedTo, firstRow + rows);
}
