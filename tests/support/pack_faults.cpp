/*
 * Damages or forges zip archives at byte level. One function walks a pack's central directory to
 * an entry's stored bytes and flips a bit there; the other builds a whole archive in memory,
 * repeating one deflated piece so that a huge entry costs little work. Both rely on the same
 * little-endian field helpers and on the fixed offsets of the zip headers.
 */
#include "support/pack_faults.h"

#include "platform/base/files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <zlib.h>

namespace
{
// Reads from the highest byte down, since zip fields are little-endian: the bytes 34 12 (hex) give
// 0x1234. A field that runs past the end makes `at` throw.
std::uint32_t Number(const std::string& bytes, std::size_t at, int size)
{
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + i));
    return value;
}

void Append(std::string& bytes, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes += static_cast<char>(value & 0xFF);
}

/// Whole deflate blocks that inflate to `size` zeros and leave no history behind them.
std::string DeflatedZeros(std::size_t size)
{
    z_stream stream{};
    // Negative window bits ask for raw deflate data without a zlib header, which is what a zip
    // entry holds.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    std::string zeros(size, '\0'), out(deflateBound(&stream, size) + 16, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(zeros.data());
    stream.avail_in = static_cast<uInt>(size);
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    // A full flush ends on a byte boundary, forgets the history and marks no block as the last, so
    // the result can be repeated and joined to others.
    deflate(&stream, Z_FULL_FLUSH);
    out.resize(out.size() - stream.avail_out);
    deflateEnd(&stream);
    return out;
}
} // namespace

void FlipABitOfEntry(const std::string& pack, const std::string& entry)
{
    std::string bytes = ReadFile(pack);
    // The end record is sought from the back, because entry data may hold the same four bytes by
    // chance.
    const std::size_t end = bytes.rfind("PK\5\6");
    ASSERT_NE(end, std::string::npos) << pack << " is no pack";
    for (std::size_t at = Number(bytes, end + 16, 4), count = Number(bytes, end + 10, 2); count > 0; --count)
    {
        const std::size_t nameLength = Number(bytes, at + 28, 2);
        if (bytes.substr(at + 46, nameLength) == entry)
        {
            const std::size_t local = Number(bytes, at + 42, 4);
            // The local header has its own name and extra lengths, and its extra field may differ
            // from the central one, so both are read here.
            const std::size_t data = local + 30 + Number(bytes, local + 26, 2) + Number(bytes, local + 28, 2);
            // Headers and checksum stay as they were; only the stored data changes.
            bytes.at(data + Number(bytes, at + 20, 4) / 2) ^= 0x10;
            WriteFile(pack, bytes);
            return;
        }
        at += 46 + nameLength + Number(bytes, at + 30, 2) + Number(bytes, at + 32, 2);
    }
    FAIL() << pack << " holds no " << entry;
}

std::string InflatingPack(const std::string& name, std::uint32_t bytes, std::uint32_t stated)
{
    constexpr std::uint32_t Piece = 1 << 20;
    const std::string piece = DeflatedZeros(Piece);
    const std::string zeros(Piece, '\0');
    const auto checksumOfZeros = [&](std::uint32_t size) {
        return crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), size);
    };
    std::string data;
    uLong checksum = crc32(0, nullptr, 0);
    // For 2.5 MiB this appends the ready piece twice and then deflates a last piece of 512 KiB.
    for (std::uint32_t made = 0; made < bytes; made += Piece)
    {
        const std::uint32_t size = std::min(Piece, bytes - made);
        data += size == Piece ? piece : DeflatedZeros(size);
        // Combining gives the checksum of the joined zeros without ever holding them all in
        // memory.
        checksum = crc32_combine(checksum, checksumOfZeros(size), size);
    }
    // The length is given because the literal holds a zero byte, at which the string would
    // otherwise end.
    data += std::string("\3\0", 2); // The last block, empty.

    // A local header, the data, the central directory of one entry and its end.
    const auto header = [&](std::string& out, bool central) {
        Append(out, central ? 0x02014b50 : 0x04034b50, 4);
        if (central)
            Append(out, 20, 2);
        for (std::uint32_t value : {20u, 0u, 8u, 0u, 0x21u})
            Append(out, value, 2); // Version, flags, deflated, a time and a date of 1980.
        Append(out, static_cast<std::uint32_t>(checksum), 4);
        Append(out, static_cast<std::uint32_t>(data.size()), 4);
        // The only field that may lie: it takes `stated`, whatever the data inflates to.
        Append(out, stated, 4);
        Append(out, static_cast<std::uint32_t>(name.size()), 2);
        Append(out, 0, 2);
        if (central)
            for (int size : {2, 2, 2, 4, 4})
                Append(out, 0, size); // Comment, disk, attributes, and the local header at the start.
        out += name;
    };
    std::string pack;
    header(pack, false);
    pack += data;
    const std::size_t directory = pack.size();
    header(pack, true);
    const std::size_t directorySize = pack.size() - directory;
    Append(pack, 0x06054b50, 4);
    for (int i = 0; i < 2; ++i)
        Append(pack, 0, 2);
    // The entry count appears twice, for this disk and for the whole archive.
    for (int i = 0; i < 2; ++i)
        Append(pack, 1, 2);
    Append(pack, static_cast<std::uint32_t>(directorySize), 4);
    Append(pack, static_cast<std::uint32_t>(directory), 4);
    Append(pack, 0, 2);
    return pack;
}
