/*
 * Turns PNG and JPEG files into an `Image`, and an `Image` into a PNG, through libpng and
 * TurboJPEG. `DecodeImage` picks the decoder by the first bytes; either one reads the header, has
 * `BlankFor` check the size and make the picture, and only then decodes into its bytes. Both
 * libraries are told to put the bottom row first, as `Image` keeps it, so nothing is flipped
 * afterwards.
 */
#include "platform/render/image_files.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"

#include <png.h>
#include <turbojpeg.h>

#include <memory>

namespace
{
constexpr std::string_view PngSignature = "\x89PNG";
constexpr std::string_view JpegSignature = "\xFF\xD8";

[[noreturn]] void ThrowBroken(std::string_view reason)
{
    throw FormatError(fmt::format("The picture is broken: {}", reason));
}

// Takes 64 bits because a PNG's sides are unsigned: narrowed before the check, a huge one could
// turn negative. The check also comes before any memory is taken for pixels.
Image BlankFor(std::int64_t width, std::int64_t height, TextureFormat format)
{
    if (width < 1 || height < 1 || width > Image::LongestSide || height > Image::LongestSide)
        throw FormatError(
            fmt::format("The picture is {} x {}; sides from 1 to {} expected", width, height, Image::LongestSide));
    return Image(static_cast<int>(width), static_cast<int>(height), format);
}

struct Png : png_image
{
    // The fields not named here start at zero, as libpng requires. The destructor frees its state
    // also when decoding throws.
    Png() : png_image{.version = PNG_IMAGE_VERSION} {}
    ~Png() { png_image_free(this); }
};

/// To libpng, a negative stride means that the bottom row comes first.
int PngStride(const Image& image)
{
    return -image.RowBytes();
}

Image DecodePng(std::string_view bytes)
{
    Png png;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
        ThrowBroken(png.message);

    Image image = BlankFor(png.width, png.height, TextureFormat::RGBA32);
    // Makes libpng turn grey and palette pictures into four bytes a pixel too, with full alpha
    // where the file has none.
    png.format = PNG_FORMAT_RGBA;
    // Without this, libpng takes 16-bit samples that state no gamma as linear, and they come out
    // too bright.
    png.flags |= PNG_IMAGE_FLAG_16BIT_sRGB;
    if (!png_image_finish_read(&png, nullptr, image.Bytes().data(), PngStride(image), nullptr))
        ThrowBroken(png.message);
    return image;
}

Image DecodeJpeg(std::string_view bytes)
{
    const std::unique_ptr<void, int (*)(void*)> decoder(tjInitDecompress(), tjDestroy);
    const auto check = [&](int status) {
        // Many good files draw a warning. One that ends early does too, but it would come out part grey.
        const std::string_view reason = tjGetErrorStr2(decoder.get());
        if (status != 0 && (tjGetErrorCode(decoder.get()) == TJERR_FATAL || Contains(ToLower(reason), "premature")))
            ThrowBroken(reason);
    };

    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    int width = 0, height = 0, subsampling = 0, colorSpace = 0;
    check(tjDecompressHeader3(decoder.get(), data, bytes.size(), &width, &height, &subsampling, &colorSpace));

    Image image = BlankFor(width, height, TextureFormat::RGB24);
    // `TJFLAG_LIMITSCANS` refuses a progressive file with an excessive number of scans, which
    // could take very long to decode.
    check(tjDecompress2(decoder.get(), data, bytes.size(), image.Bytes().data(), width, image.RowBytes(), height,
                        TJPF_RGB, TJFLAG_BOTTOMUP | TJFLAG_LIMITSCANS));
    return image;
}
} // namespace

Image DecodeImage(std::string_view bytes)
{
    if (bytes.starts_with(PngSignature))
        return DecodePng(bytes);
    if (bytes.starts_with(JpegSignature))
        return DecodeJpeg(bytes);
    throw FormatError("The picture is neither a PNG nor a JPEG");
}

std::string EncodePng(const Image& image)
{
    // PNG has no format for alpha alone, so this is written as white with alpha.
    if (image.Format() == TextureFormat::Alpha8)
        return EncodePng(image.ConvertedTo(TextureFormat::RGBA32));

    Png png;
    png.width = image.Width();
    png.height = image.Height();
    png.format = image.Format() == TextureFormat::RGB24 ? PNG_FORMAT_RGB : PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;

    // An upper bound, worked out from the size and format set above. Writing puts the true length
    // into `size`, and the string is cut to it.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, false, image.Bytes().data(), PngStride(image), nullptr))
        throw FormatError(fmt::format("The picture cannot be written as PNG: {}", png.message));
    bytes.resize(size);
    return bytes;
}
