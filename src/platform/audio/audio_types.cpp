/*
 * Registers the audio types, and one decoder for both loaders and read-ahead workers.
 */
#include "platform/audio/audio_types.h"

#include "platform/assets/asset_loaders.h"
#include "platform/assets/start_up_files.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"

namespace
{
// Workers get only as far as a `Sound`; the clip itself is made here.
Ref<EngineObject> LoadClip(const AssetFile& file)
{
    return New<AudioClip>(State<StartUpFiles>().Decode(file, DecodeSound));
}
} // namespace

void DescribeAudioTypes(Registry& types)
{
    AudioClip::Describe(types);
    AudioListener::Describe(types);
    AudioSource::Describe(types);

    for (std::string_view extension : {".wav", ".ogg"})
    {
        AddAssetLoader(extension, TypeOf<AudioClip>(), LoadClip);
        // Must yield the same type as `LoadClip` asks for, since results are matched by type.
        State<StartUpFiles>().AddDecoder(extension, DecodeSound);
    }
}
