/*
 * Draws glyphs with FreeType into a texture page and remembers where each one lies. `Find` looks a
 * glyph up, or renders it, reserves a place on the current shelf and copies the pixels there. When
 * it answers null the caller can call `TurnPage`, which starts an empty page and forgets all
 * places. The measures come straight from the font's own units and need no page.
 */
#include "platform/ui/font.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/scene/engine.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace
{
constexpr int PageSide = 1024;

/// Of the first page, which most scenes do not outgrow: a menu's glyphs fill some 90 of its rows. The pages after it
/// are square.
constexpr int FirstPageHeight = 128;

/// Of clear pixels around a glyph, so that filtering blends its edge with nothing else.
constexpr int Margin = 1;

// `pread` takes the offset with each call, so no file position has to be kept. A failed read
// becomes 0 bytes, which FreeType sees as a failure.
unsigned long ReadFont(FT_Stream stream, unsigned long offset, unsigned char* bytes, unsigned long count)
{
    const ssize_t read = pread(static_cast<int>(stream->descriptor.value), bytes, count, static_cast<off_t>(offset));
    // With no bytes to read, FreeType only moves to the offset, and takes anything but 0 for a failure.
    return count == 0 ? (offset > stream->size ? 1 : 0) : static_cast<unsigned long>(std::max<ssize_t>(read, 0));
}

void CloseFont(FT_Stream stream)
{
    close(static_cast<int>(stream->descriptor.value));
}

/// Null when the file cannot be opened.
std::unique_ptr<FT_StreamRec> OpenFont(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status = {};
    // The file may have opened and only `fstat` failed; then the descriptor is closed here, as no
    // stream will own it.
    if (descriptor < 0 || fstat(descriptor, &status) != 0)
    {
        if (descriptor >= 0)
            close(descriptor);
        return nullptr;
    }

    auto stream = std::make_unique<FT_StreamRec>();
    stream->size = static_cast<unsigned long>(status.st_size);
    stream->descriptor.value = descriptor;
    stream->read = ReadFont;
    stream->close = CloseFont;
    return stream;
}
} // namespace

std::string Font::SystemFile()
{
    return SYSTEM_FONT;
}

std::string Font::File()
{
    const std::string own = fmt::format("{}/{}", Engine::Current().BuiltInFolder(), ResourceName);
    return FileExists(own) ? own : SystemFile();
}

Font::Font() : library(nullptr, FT_Done_FreeType)
{
    FT_Library opened = nullptr;
    FT_Init_FreeType(&opened);
    library.reset(opened);
    if (library)
        stream = OpenFont(File());

    // FreeType closes the stream with the face, or at once when it cannot read it.
    FT_Open_Args arguments{.flags = FT_OPEN_STREAM, .stream = stream.get()};
    // The order matters: without a library there is no stream either, so the test stops before it
    // opens a face, and `face` is looked at only once it is open.
    if (!stream || FT_Open_Face(library.get(), &arguments, 0, &face) != 0 || !FT_IS_SCALABLE(face))
        throw IoError(fmt::format("Cannot read the font {}", File()));
    TurnPage();
}

Font::~Font() = default;

float Font::FromFontUnits(long length, int size) const
{
    // With 1000 units to the em, 500 units at size 20 are 10 pixels.
    return static_cast<float>(length * size) / face->units_per_EM;
}

float Font::Advance(char32_t character, int size)
{
    FT_Fixed advance = 0;
    // `FT_LOAD_NO_SCALE` gives the advance in font units, so it does not depend on the size that
    // `Find` set last.
    FT_Get_Advance(face, FT_Get_Char_Index(face, character), FT_LOAD_NO_SCALE, &advance);
    return FromFontUnits(advance, size);
}

float Font::Ascent(int size) const
{
    return FromFontUnits(face->ascender, size);
}

float Font::LineHeight(int size) const
{
    // The descender is negative below the baseline, so subtracting it adds: 900 and -200 make 1100
    // units.
    return FromFontUnits(face->ascender - face->descender, size);
}

void Font::TurnPage()
{
    page = New<Texture2D>(PageSide, page ? PageSide : FirstPageHeight, TextureFormat::Alpha8);
    // The stored places belong to the old page. Pointers that `Find` gave out end here.
    glyphs.clear();
    shelf = {};
}

std::optional<PixelRect> Font::Reserve(int width, int height)
{
    // A glyph that does not fit the row opens a new one above it: with 1000 of 1024 taken, a width
    // of 30 starts at x 0, at the old row's y plus its height.
    if (shelf.width + width > PageSide)
        shelf = {0, shelf.y + shelf.height, 0, 0};
    if (width > PageSide || shelf.y + height > page->Height())
        return std::nullopt;

    const PixelRect place{shelf.width, shelf.y, width, height};
    shelf.width += width;
    shelf.height = std::max(shelf.height, height);
    return place;
}

const Font::Glyph* Font::Find(char32_t character, int size)
{
    if (!page)
        return nullptr;

    // The size fills the upper 32 bits and the character the lower, so no two pairs share a key.
    const std::uint64_t key = static_cast<std::uint64_t>(size) << 32 | character;
    if (const auto known = glyphs.find(key); known != glyphs.end())
        return &known->second;

    const bool drawn = FT_Set_Pixel_Sizes(face, 0, size) == 0 &&
                       FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) == 0;
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
    // A blank such as a space, or a glyph that fails to render, is remembered as an empty entry.
    // It is not null, which would mean a full page.
    if (!drawn || width == 0 || height == 0)
        return &glyphs[key];

    const std::optional<PixelRect> place = Reserve(width + 2 * Margin, height + 2 * Margin);
    if (!place)
        return nullptr;

    Image image(width, height, TextureFormat::Alpha8);
    // The bitmap's rows run from the top down and the image's from the bottom up: of 12 rows, row
    // 0 lands in row 11. `pitch` steps over any padding.
    for (int row = 0; row < height; ++row)
        std::copy_n(bitmap.buffer + row * bitmap.pitch, width, &image.Bytes()[(height - 1 - row) * width]);
    page->SetPixels(image, place->x + Margin, place->y + Margin);

    // The lower left corner, margin included: a top of 10 and a height of 12 put it at -3, below
    // the baseline.
    const Vector2 corner(face->glyph->bitmap_left - Margin, face->glyph->bitmap_top - height - Margin);
    const Vector2 extent(place->width, place->height);
    const Vector2 pageSize = page->Size();
    const Vector4 uv(Vector2(place->x, place->y) / pageSize, extent / pageSize);
    return &(glyphs[key] = {{corner.x, corner.y, extent.x, extent.y}, {uv.x, uv.y, uv.z, uv.w}});
}
