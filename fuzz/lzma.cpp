/*
 * Decompresses the input from a file and ignores the pieces, since only the decoding matters.
 */
#include "fuzzing.h"

#include "platform/base/lzma.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = WriteInput("pack.7z", Bytes(data, size));
    Read([&] { LzmaDecompressInPieces(file, [](std::string_view) {}, {}); });
    return 0;
}
