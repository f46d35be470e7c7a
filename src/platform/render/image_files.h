#pragma once

#include "platform/render/image.h"

#include <string>
#include <string_view>

/// A PNG gives `RGBA32` and a JPEG `RGB24`. Throws `FormatError` for anything else, and for a picture that is broken,
/// cut short or larger than an `Image` can be.
Image DecodeImage(std::string_view bytes);

/// The file has an alpha channel unless the image is `RGB24`.
std::string EncodePng(const Image& image);
