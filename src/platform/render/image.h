#pragma once

#include "platform/base/maths.h"

#include <cstdint>
#include <span>
#include <vector>

enum class TextureFormat
{
    Alpha8, ///< White, with this alpha.
    RGB24,
    RGBA32,
};

constexpr int BytesPerPixel(TextureFormat format)
{
    return format == TextureFormat::Alpha8 ? 1 : format == TextureFormat::RGB24 ? 3 : 4;
}

/// Whole pixels, from the bottom-left corner.
struct PixelRect
{
    int x = 0, y = 0, width = 0, height = 0;

    /// Drops the fractions. Throws `RangeError` for what is not a number.
    static PixelRect Of(Rect area) { return {ToInt(area.x), ToInt(area.y), ToInt(area.width), ToInt(area.height)}; }

    /// Throws `RangeError` unless it has pixels and lies inside a picture of that size.
    void RequireInside(int pictureWidth, int pictureHeight) const;
};

/// Zeroed bytes; throws `std::bad_alloc`.
void* AllocatePixels(std::size_t size);
void FreePixels(void* bytes, std::size_t size);

/// Gives the bytes of a large picture pages of their own, which come zeroed, take memory only where they are written,
/// and go back to the system with the picture: a blank page of glyphs costs its glyphs, and a picture given up once the
/// GPU has it leaves no hole in the heap. A new byte is left as it came, 0.
template <class T>
struct PixelAllocator
{
    using value_type = T;

    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&)
    {}

    static T* allocate(std::size_t count) { return static_cast<T*>(AllocatePixels(count * sizeof(T))); }
    static void deallocate(T* bytes, std::size_t count) { FreePixels(bytes, count * sizeof(T)); }

    template <class U>
    static void construct(U* place)
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <class U, class... Arguments>
    static void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }

    bool operator==(const PixelAllocator&) const = default;
};

/// Pixels in memory, the bottom row first and without padding. Any thread may use one.
class Image
{
public:
    static constexpr int LongestSide = 8192;

    /// Throws `ArgumentError` unless both sides lie between 1 and `LongestSide`.
    static void RequireSize(int width, int height);

    /// Without any pixel.
    Image() = default;

    /// Every byte is 0.
    Image(int width, int height, TextureFormat format = TextureFormat::RGBA32);

    int Width() const { return width; }
    int Height() const { return height; }
    TextureFormat Format() const { return format; }
    int RowBytes() const { return width * BytesPerPixel(format); }
    std::span<std::uint8_t> Bytes() { return bytes; }
    std::span<const std::uint8_t> Bytes() const { return bytes; }

    /// These throw `RangeError` for what lies outside.
    Color At(int x, int y) const;
    void Set(int x, int y, Color color);

    /// Replaces pixels by those of `source`, of any format; its bottom-left corner comes to (`x`, `y`).
    void Paste(const Image& source, int x, int y);

    void Fill(Color color);
    Image ConvertedTo(TextureFormat newFormat) const;

private:
    std::size_t OffsetOf(int x, int y) const;

    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    std::vector<std::uint8_t, PixelAllocator<std::uint8_t>> bytes;
};
