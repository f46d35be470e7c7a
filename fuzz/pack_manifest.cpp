/*
 * Writes the input to a file and loads it as a main manifest.
 */
#include "fuzzing.h"

#include "packs/files/manifest_loading.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Read([&] { Common::LoadMainManifestByPath(WriteInput("AssetBundle", Bytes(data, size))); });
    return 0;
}
