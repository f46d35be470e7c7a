#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

struct Sound
{
    int channels = 1;                  ///< 1 or 2.
    int frequency = 0;                 ///< Samples per second and channel.
    std::vector<std::int16_t> samples; ///< The channels take turns.
};

/// Of a WAV or Ogg file. Throws `FormatError` for one that is broken, empty, absurdly long, or not mono or stereo.
Sound DecodeSound(std::string_view bytes);
