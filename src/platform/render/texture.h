#pragma once

#include "platform/assets/asset.h"
#include "platform/render/image.h"

#include <memory>

class GpuTexture;

enum class FilterMode
{
    Point,
    Bilinear,
};

enum class TextureWrapMode
{
    Repeat,
    Clamp,
};

/// Counts the changes to what pictures show as a whole (the size of a texture, the textures of a material, the contents
/// of an atlas, the end of any of these or of a sprite), so that those who keep what they derive from them know when to
/// look again: `State<PictureChanges>()`.
class PictureChanges
{
public:
    void Note() { ++count; }
    std::uint32_t Count() const { return count; }

private:
    std::uint32_t count = 0;
};

/// A picture that shaders can sample. The coordinate (0, 0) is its bottom-left corner.
class Texture : public Asset
{
public:
    static void Describe(Registry& types);

    ~Texture() override;

    int Width() const { return width; }
    int Height() const { return height; }
    Vector2 Size() const { return Vector2(width, height); }

    /// Its copy on the GPU, made or brought up to date now.
    virtual GpuTexture& OnGpu() = 0;

    /// How it is sampled. Quads that wait to be drawn with it are drawn as it was sampled when they came.
    FilterMode GetFilterMode() const { return filterMode; }
    void SetFilterMode(FilterMode value);
    TextureWrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(TextureWrapMode value);

protected:
    Texture(int width, int height);

    void OnDestroy() override;

    int width, height;
    std::unique_ptr<GpuTexture> gpu;

private:
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;
};

/// A texture whose pixels come from memory; also what a ".png" or ".jpg" asset loads as. Changed rows go to the GPU
/// when it is next drawn.
class Texture2D final : public Texture
{
public:
    static void Describe(Registry& types);

    /// Shared, of one pixel: opaque white, and black with no alpha.
    static Ref<Texture2D> White();
    static Ref<Texture2D> Black();

    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    explicit Texture2D(Image image);

    TextureFormat Format() const { return format; }

    /// The bytes that it takes on the GPU, and as many again while its pixels are also in memory.
    std::int64_t MemorySize() const;

    /// A texture gives up its pixels once the GPU has them. A readable one reads them back when something reads or
    /// changes single pixels, and from then on keeps them; for an unreadable one, that throws `InvalidOperationError`.
    bool IsReadable() const { return readable; }
    void MakeUnreadable();

    /// A readable texture gives its GPU memory back until it is next drawn.
    void UnloadFromGpu();

    const Image& Pixels() const;
    Color GetPixel(int x, int y) const { return Pixels().At(x, y); }
    void SetPixel(int x, int y, Color color);

    /// Replaces a part; the bottom-left corner of `part` comes to (`x`, `y`). Unlike single pixels, a part does not
    /// make the texture keep its pixels: while the GPU alone has them, the part goes straight there, as a font's page
    /// is written a glyph at a time.
    void SetPixels(const Image& part, int x = 0, int y = 0);

    /// `SetPixels` with a part of the active render target, or of the screen when there is none.
    void ReadPixels(PixelRect from, int x = 0, int y = 0);

    /// Takes the pixels, size and format of `image`, and is readable again.
    void Replace(Image image);

    /// Takes on a PNG or JPEG file. Throws `FormatError`, and stays as it was, when that cannot be decoded.
    void LoadImage(std::string_view bytes, bool keepReadable = true);
    std::string EncodeToPNG() const;

    Ref<EngineObject> Duplicate() override;
    GpuTexture& OnGpu() override;

private:
    void OnDestroy() override;
    void RequireReadable() const;
    void MarkChanged(int firstRow, int rows);
    void DropPixels() const;
    void RestorePixels() const;
    Image& KeptPixels() const;

    // Read back on demand, so changed by readers too.
    mutable Image pixels;
    mutable bool holdsPixels = true;
    mutable bool keepsPixels = false; ///< Once they have been read or changed.

    TextureFormat format;
    bool readable = true;
    int changedFrom = 0, changedTo = 0; ///< The rows that the GPU has not seen.
};
