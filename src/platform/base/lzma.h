#pragma once

#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

// The stand-alone LZMA layout: a properties byte, the dictionary size (32 bits), the plain length (64 bits, or -1 when
// the stream ends in a marker), then the stream. Numbers are little-endian. Any thread may call these.

/// What everything that we compress begins with: the usual properties and a dictionary of 4 MiB.
inline constexpr std::string_view LzmaSignature{"\x5D\x00\x00\x40", 4};

std::string LzmaCompress(std::string_view bytes);

/// Throws `FormatError` for a stream that is damaged or cut, or that asks for an absurd amount of memory.
std::string LzmaDecompress(std::string_view bytes);

/// The same from file to file, in pieces. `to` is replaced only by a complete result. Both also throw `IoError`, and
/// `StoppedError` soon after `stop` is requested.
void LzmaCompressFile(const std::string& from, const std::string& to, std::stop_token stop = {});
void LzmaDecompressFile(const std::string& from, const std::string& to, std::stop_token stop = {});

/// For a caller that wants to look at the result before it takes any file's place.
void LzmaDecompressInPieces(const std::string& from, const std::function<void(std::string_view)>& take,
                            const std::stop_token& stop);
