#pragma once

#include <optional>
#include <string>

class Registry;

/// Compressed packs: LZMA streams of known length, in files named after the pack. Any thread may call these.
namespace Compress
{
inline constexpr char EXTENSION[] = ".7z";

std::string GetCompressFileName(const std::string& file_name);

/// Both look for the extension anywhere in the name.
bool IsCompressFile(std::string_view file_name);
std::string GetDefaultFileName(std::string_view compress_file_name);

// These answer false for a missing input, and with an error line for any other failure. The output is replaced as a
// whole or not at all.
bool DecompressFileLZMA(const std::string& inFile, const std::string& outFile);
bool CompressFileLZMA(const std::string& inFile, const std::string& outFile);

// The same, with the output named after the input unless it is given.
bool DecompressFile(const std::string& in_file, const std::optional<std::string>& out_file = {});
bool CompressFile(const std::string& in_file, const std::optional<std::string>& out_file = {});

void Describe(Registry& types);
} // namespace Compress
