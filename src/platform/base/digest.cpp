/*
 * Computes MD5 and CRC-32 checksums of bytes in memory or of files, which are read piece by piece
 * so that their size does not decide the memory used. MD5 always runs through a stream that is
 * constructed, fed and then finished, while CRC-32 just carries a running value from one piece to
 * the next.
 */
#include "platform/base/digest.h"

#include "platform/base/background_job.h"
#include "platform/base/files.h"

#include <fmt/format.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <array>

namespace
{
void Require(bool succeeded)
{
    if (!succeeded)
        throw Error("MD5 is not available on this system.");
}

// Starting from 0 and passing each result back in gives the checksum of the joined pieces: "ab"
// and then "c" equals "abc" at once.
std::uint32_t ContinueCrc32(std::uint32_t crc, std::string_view bytes)
{
    return crc32_z(crc, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size());
}
} // namespace

Md5Stream::Md5Stream() : context(EVP_MD_CTX_new(), EVP_MD_CTX_free)
{
    Require(context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr));
}

void Md5Stream::Add(std::string_view bytes)
{
    Require(EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()));
}

void Md5Stream::AddFile(const std::string& path, const std::stop_token& stop)
{
    FileReader file(path);
    for (std::string_view piece; !(piece = file.NextPiece()).empty();)
    {
        // Asked once per piece, so a stop waits for one read at most.
        ThrowIfStopped(stop);
        Add(piece);
    }
}

std::string Md5Stream::Finish()
{
    std::array<unsigned char, 16> digest;
    Require(EVP_DigestFinal_ex(context.get(), digest.data(), nullptr));
    // Two digits per byte keep leading zeros: the byte 0x0A becomes "0a".
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::string Md5Of(std::string_view bytes)
{
    Md5Stream md5;
    md5.Add(bytes);
    return md5.Finish();
}

std::string Md5OfFile(const std::string& path, std::stop_token stop)
{
    Md5Stream md5;
    md5.AddFile(path, stop);
    return md5.Finish();
}

std::uint32_t Crc32Of(std::string_view bytes)
{
    return ContinueCrc32(0, bytes);
}

std::uint32_t Crc32OfFile(const std::string& path)
{
    std::uint32_t crc = 0;
    FileReader file(path);
    for (std::string_view piece; !(piece = file.NextPiece()).empty();)
        crc = ContinueCrc32(crc, piece);
    return crc;
}
