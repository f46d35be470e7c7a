/*
 * Feeds the input to one of four loaders of side files, the first byte choosing the loader and the
 * rest being the file's content.
 */
#include "fuzzing.h"

#include "packs/files/download_cache.h"
#include "packs/files/resources_manifest.h"
#include "packs/files/resources_packages.h"
#include "packs/files/scene_config.h"

namespace
{
template <class File>
void Load(std::string_view bytes)
{
    New<File>()->Load(WriteInput("side_file", bytes));
}
} // namespace

// The first byte chooses the kind of file.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The order is part of the input format: byte 6 gives 6 % 4 = 2, `DownloadCache`, and a
    // changed table sends saved inputs elsewhere.
    constexpr void (*loads[])(std::string_view) = {Load<ResourcesManifest>, Load<ResourcesPackages>,
                                                   Load<DownloadCache>, Load<SceneConfig>};
    if (size > 0)
        Read([&] { loads[data[0] % std::size(loads)](Bytes(data + 1, size - 1)); });
    return 0;
}
