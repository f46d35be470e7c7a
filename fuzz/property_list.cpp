/*
 * Parses the input as a property list and drops the result.
 */
#include "fuzzing.h"

#include "platform/base/property_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read([&] { ParsePropertyList(Bytes(data, size)); });
    return 0;
}
