#pragma once

#include "platform/render/image.h"

#include <cstddef>
#include <string>
#include <string_view>

/// No file of a picture that `DecodeImage` takes need be longer, in bytes: the pixels of one with the longest sides at
/// four bytes each, stored as they are, with the byte that PNG adds to each row and room for the records around them.
inline constexpr std::size_t LargestImageFile =
    std::size_t{Image::LongestSide} * (std::size_t{Image::LongestSide} * 4 + 1) + (1 << 20);

/// A PNG gives `RGBA32` and a JPEG `RGB24`. Throws `FormatError` for anything else, and for a picture that is broken,
/// cut short or larger than an `Image` can be.
Image DecodeImage(std::string_view bytes);

/// The file has an alpha channel unless the image is `RGB24`.
std::string EncodePng(const Image& image);
