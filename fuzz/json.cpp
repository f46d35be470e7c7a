/*
 * Parses the input as JSON straight from memory and drops the result.
 */
#include "fuzzing.h"

#include "platform/base/json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read([&] { Json::Parse(Bytes(data, size)); });
    return 0;
}
