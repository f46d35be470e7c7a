#pragma once

#include <cstdint>
#include <string>

/// Flips one bit in the middle of the bytes that the pack file stores for `entry`, named exactly as the pack names it.
void FlipABitOfEntry(const std::string& pack, const std::string& entry);

/// The bytes of a pack whose one entry `name` inflates to `bytes` zeros, from about a thousandth as many, and says
/// that it inflates to `stated`. Its checksum is that of the zeros.
std::string InflatingPack(const std::string& name, std::uint32_t bytes, std::uint32_t stated);
