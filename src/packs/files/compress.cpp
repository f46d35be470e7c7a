#include "packs/files/compress.h"

#include "packs/files/reported.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "platform/reflect/registry.h"

namespace Compress
{
std::string GetCompressFileName(const std::string& file_name)
{
    return file_name + EXTENSION;
}

bool IsCompressFile(std::string_view file_name)
{
    return Contains(file_name, EXTENSION);
}

std::string GetDefaultFileName(std::string_view compress_file_name)
{
    return ReplaceAll(compress_file_name, EXTENSION, "");
}

bool DecompressFileLZMA(const std::string& inFile, const std::string& outFile)
{
    return FileExists(inFile) && Reported({}, [&] { LzmaDecompressFile(inFile, outFile); });
}

bool CompressFileLZMA(const std::string& inFile, const std::string& outFile)
{
    return FileExists(inFile) && Reported({}, [&] { LzmaCompressFile(inFile, outFile); });
}

bool DecompressFile(const std::string& in_file, const std::optional<std::string>& out_file)
{
    return DecompressFileLZMA(in_file, out_file.value_or(GetDefaultFileName(in_file)));
}

bool CompressFile(const std::string& in_file, const std::optional<std::string>& out_file)
{
    return CompressFileLZMA(in_file, out_file.value_or(GetCompressFileName(in_file)));
}

void Describe(Registry& types)
{
    types.Statics("Compress")
        .Constant("EXTENSION", EXTENSION)
        .Static("GetCompressFileName", &GetCompressFileName)
        .Static("IsCompressFile", &IsCompressFile)
        .Static("GetDefaultFileName", &GetDefaultFileName)
        .Static("DecompressFileLZMA", &DecompressFileLZMA)
        .Static("CompressFileLZMA", &CompressFileLZMA)
        .Static("DecompressFile", &DecompressFile)
        .Static("CompressFile", &CompressFile);
}
} // namespace Compress
