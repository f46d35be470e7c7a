#include "fuzzing.h"

#include "platform/animation/animation_clip.h"
#include "platform/assets/object_files.h"
#include "platform/assets/pack.h"
#include "platform/render/material.h"
#include "platform/render/shader.h"
#include "platform/scene/engine.h"
#include "platform/skeleton/skeleton_data.h"

// One target per kind of asset file: ASSET_EXTENSION names it, and ASSET_TYPE the type it is loaded as. The file comes
// in a pack, as it would in the runtime; a scene is read as a scene load reads it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = std::string("Assets/Fuzzed") + ASSET_EXTENSION;
    const Ref<Pack> pack = New<Pack>(WriteInput("pack", BuildPack({{path, std::string(Bytes(data, size))}})));
    Read([&] {
        if (std::string_view(ASSET_EXTENSION) == ".scene")
            ReadScene({*pack, path});
        else
            pack->Load(path, TypeOf<ASSET_TYPE>());
    });
    pack->Unload(true);
    FuzzingEngine().Step(1.0f / 60); // Destruction takes effect at the end of a frame.
    return 0;
}
