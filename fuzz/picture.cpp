/*
 * Decodes the input as an image straight from memory, without a file.
 */
#include "fuzzing.h"

#include "platform/render/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read([&] { DecodeImage(Bytes(data, size)); });
    return 0;
}
