/*
 * Opens the input as a pack, reads each path it lists and unloads it.
 */
#include "fuzzing.h"

#include "platform/assets/pack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string file = WriteInput("pack", Bytes(data, size));
    Read([&] {
        const Ref<Pack> pack = New<Pack>(file);
        // Each entry has a `Read` of its own, so a bad one skips neither the rest nor the unload.
        for (const std::string& path : pack->Paths())
            Read([&] { pack->Read(path); });
        pack->Unload(true);
    });
    return 0;
}
