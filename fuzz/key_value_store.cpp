#include "fuzzing.h"

#include "platform/base/key_value_store.h"

#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::filesystem::path file = WriteInput("store/preferences", Bytes(data, size));
    Read([&] { KeyValueStore store(file.string()); });
    // A file that does not parse is set aside beside it.
    std::filesystem::remove_all(file.parent_path());
    return 0;
}
