/*
 * Stores, converts and copies the pixels of pictures. Between different formats they pass one by
 * one through `Pixel`, by `Load` and `Store`; between equal formats a whole row is copied as
 * bytes. `ConvertedTo` is a `Paste` into a new picture, and `OffsetOf` checks every position
 * before it becomes an index. `FreePixels` must be given the size that `AllocatePixels` was, since
 * the size alone tells which allocator the bytes came from.
 */
#include "platform/render/image.h"

#include "platform/base/errors.h"
#include "platform/base/memory_use.h"
#include "platform/base/text.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
/// From this size on, the bytes have pages of their own; smaller ones come from the heap.
constexpr std::size_t OwnPagesFrom = 128 << 10;

struct Pixel
{
    std::uint8_t r, g, b, a;
};

Pixel Load(const std::uint8_t* from, TextureFormat format)
{
    if (format == TextureFormat::Alpha8)
        return {255, 255, 255, from[0]};
    return {from[0], from[1], from[2], format == TextureFormat::RGBA32 ? from[3] : std::uint8_t{255}};
}

// `to` moves past the colour first, so alpha lands in byte 3 of `RGBA32` but in byte 0 of
// `Alpha8`.
void Store(std::uint8_t* to, TextureFormat format, Pixel pixel)
{
    if (format != TextureFormat::Alpha8)
    {
        *to++ = pixel.r;
        *to++ = pixel.g;
        *to++ = pixel.b;
    }
    if (format != TextureFormat::RGB24)
        *to = pixel.a;
}

Pixel ToPixel(Color color)
{
    // Adding 0.5 rounds to the nearest instead of down: 0.5 gives 127.5 + 0.5 = 128. Clamping
    // first keeps the result within a byte.
    const auto toByte = [](float channel) { return static_cast<std::uint8_t>(Clamp01(channel) * 255 + 0.5f); };
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

void CopyPixels(const std::uint8_t* from, TextureFormat fromFormat, std::uint8_t* to, TextureFormat toFormat, int count)
{
    const int fromStep = BytesPerPixel(fromFormat), toStep = BytesPerPixel(toFormat);
    // `memmove` lets a picture be pasted onto itself.
    if (fromFormat == toFormat)
        std::memmove(to, from, count * toStep);
    else
        for (; count > 0; --count, from += fromStep, to += toStep)
            Store(to, toFormat, Load(from, fromFormat));
}
} // namespace

void* AllocatePixels(std::size_t size)
{
    if (size >= OwnPagesFrom)
        return AllocatePages(size);
    void* const bytes = std::calloc(size, 1);
    if (!bytes)
        throw std::bad_alloc();
    return bytes;
}

void FreePixels(void* bytes, std::size_t size)
{
    if (size < OwnPagesFrom)
        std::free(bytes);
    else
        FreePages(bytes, size);
}

void PixelRect::RequireInside(int pictureWidth, int pictureHeight) const
{
    // Compares the sides with what is left beyond the corner, as `x + width` could overflow: at x
    // = 6 in a picture 8 wide, a width of 2 fits and 3 does not.
    if (x < 0 || y < 0 || width < 1 || height < 1 || width > pictureWidth - x || height > pictureHeight - y)
        throw RangeError(fmt::format("{} x {} pixels at ({}, {}) do not lie in a picture of {} x {}", width, height, x,
                                     y, pictureWidth, pictureHeight));
}

void Image::RequireSize(int width, int height)
{
    if (width < 1 || height < 1 || width > LongestSide || height > LongestSide)
        throw ArgumentError(
            fmt::format("A picture of {} x {}: sides from 1 to {} expected", width, height, LongestSide));
}

Image::Image(int width, int height, TextureFormat format) : width(width), height(height), format(format)
{
    // Comes before the bytes are sized, so that a negative side cannot turn into a huge count.
    RequireSize(width, height);
    if (format < TextureFormat::Alpha8 || format > TextureFormat::RGBA32)
        throw ArgumentError(fmt::format("{} is no texture format", static_cast<int>(format)));
    bytes.resize(static_cast<std::size_t>(height) * RowBytes());
}

Color Image::At(int x, int y) const
{
    const Pixel pixel = Load(&bytes[OffsetOf(x, y)], format);
    return {pixel.r / 255.0f, pixel.g / 255.0f, pixel.b / 255.0f, pixel.a / 255.0f};
}

void Image::Set(int x, int y, Color color)
{
    Store(&bytes[OffsetOf(x, y)], format, ToPixel(color));
}

void Image::Paste(const Image& source, int x, int y)
{
    // Checked as a whole before the first row is written, so a source that does not fit changes
    // nothing.
    PixelRect{x, y, source.width, source.height}.RequireInside(width, height);
    for (int row = 0; row < source.height; ++row)
        CopyPixels(&source.bytes[source.OffsetOf(0, row)], source.format, &bytes[OffsetOf(x, y + row)], format,
                   source.width);
}

void Image::Fill(Color color)
{
    // Only the bottom row converts the colour; the rows above are copies of its bytes.
    for (int x = 0; x < width; ++x)
        Set(x, 0, color);
    for (int y = 1; y < height; ++y)
        CopyPixels(bytes.data(), format, &bytes[OffsetOf(0, y)], format, width);
}

Image Image::ConvertedTo(TextureFormat newFormat) const
{
    Image converted(width, height, newFormat);
    converted.Paste(*this, 0, 0);
    return converted;
}

std::size_t Image::OffsetOf(int x, int y) const
{
    PixelRect{x, y, 1, 1}.RequireInside(width, height);
    // In an `RGB24` picture 10 pixels wide, (2, 3) lies at (3 * 10 + 2) * 3 = 96.
    return (static_cast<std::size_t>(y) * width + x) * BytesPerPixel(format);
}
