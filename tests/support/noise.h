#pragma once

#include <algorithm>
#include <random>
#include <string>

/// Bytes that do not compress and do not repeat, the same for the same seed.
inline std::string Noise(std::size_t size, unsigned seed = 1)
{
    std::mt19937 generator(seed);
    std::string bytes(size, '\0');
    std::generate(bytes.begin(), bytes.end(), std::ref(generator));
    return bytes;
}
