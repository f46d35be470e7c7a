/*
 * Computes digests and checksums, packs files and enciphers texts, mostly by adapting the
 * platform's functions to one form of result. `Encrypt` scrambles the content, enciphers it and
 * writes Base64; `Decrypt` undoes these steps in reverse order. Both pick their `TextCipher`
 * through `CipherOf` and leave types without one to `WithoutCipher`. The overloads that take the
 * type as text only parse it and pass the rest on.
 */
#include "core/crypt/crypt_utils.h"

#include "platform/base/base64.h"
#include "platform/base/cipher.h"
#include "platform/base/digest.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "platform/base/text.h"

namespace TOLVO::CryptUtils
{
namespace
{
struct TextCipher
{
    Cipher cipher;

    /// For the bytes at even and at odd places. They are part of the format of stored texts, not a secret.
    char masks[2];

    // XOR with the same mask undoes itself, so this one method serves both directions. Places
    // count bytes, not letters. With `CipherC`, the bytes 0x41 0x42 become 0x74 0x28, and a second
    // pass gives 0x41 0x42 again.
    std::string Scramble(std::string bytes) const
    {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] ^= masks[i % 2];
        return bytes;
    }
};

constexpr TextCipher CipherC{Cipher::TripleDes, {0x35, 0x6A}};
constexpr TextCipher CipherT{Cipher::Aes, {0x1D, 0x47}};

/// Null for a type that names no cipher.
const TextCipher* CipherOf(EncryptType type)
{
    return type == EncryptType::C ? &CipherC : type == EncryptType::T ? &CipherT : nullptr;
}

std::string WithoutCipher(std::string_view content, EncryptType type)
{
    // Reached for `N` and for numbers that name no type: the first gives the content back, the
    // others an empty text.
    return std::string(type == EncryptType::N ? content : "");
}

std::string Ascii(std::string_view text)
{
    return EncodeText(text, Encoding::ASCII);
}

EncryptType ParseType(std::string_view text)
{
    for (const auto& [name, type] : {std::pair{"C", EncryptType::C}, {"T", EncryptType::T}, {"N", EncryptType::N}})
        if (text == name)
            return type;
    // The number is not checked against the enum. "2" gives `T`, while "7" becomes a value without
    // a name, for which `Encrypt` and `Decrypt` return the empty text instead of throwing.
    if (const std::optional<int> number = TryParseInt(text))
        return static_cast<EncryptType>(*number);
    throw ArgumentError(fmt::format("EncryptType: C, T, N or a number expected, got \"{}\".", text));
}

std::string ChecksumToBase64(std::uint32_t crc)
{
    std::string bytes;
    // Shifting fixes the byte order whatever the machine's own is. 0x12345678 gives the bytes 78
    // 56 34 12, which read "eFY0Eg==" in Base64.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>(crc >> shift);
    return ToBase64(bytes);
}
} // namespace

std::string Md5(std::string_view text, Encoding encoding)
{
    return ToUpper(Md5Of(EncodeText(text, encoding)));
}

std::string Md5FromFile(const std::string& filePath)
{
    return ToUpper(Md5OfFile(filePath));
}

std::int32_t CRC32(std::string_view text, Encoding encoding)
{
    // The cast keeps the bits, so a checksum with its top bit set comes out negative: 0xFFFFFFFF
    // is -1.
    return static_cast<std::int32_t>(Crc32Of(EncodeText(text, encoding)));
}

std::int32_t CRC32FromFile(const std::string& filePath)
{
    return static_cast<std::int32_t>(Crc32OfFile(filePath));
}

std::string CRC32Base64(std::string_view text, Encoding encoding)
{
    // Passing the signed result as `std::uint32_t` restores the original bits, so negative
    // checksums encode correctly.
    return ChecksumToBase64(CRC32(text, encoding));
}

std::string CRC32Base64FromFile(const std::string& filePath)
{
    return ChecksumToBase64(CRC32FromFile(filePath));
}

void CompressFileLZMA(const std::string& inFile, const std::string& outFile)
{
    LzmaCompressFile(inFile, outFile);
}

void DecompressFileLZMA(const std::string& inFile, const std::string& outFile)
{
    LzmaDecompressFile(inFile, outFile);
}

bool IsLZMACompressFile(const std::string& filePath)
{
    // Looks at the first piece only and does not unpack it, so a match does not prove that the
    // rest of the file is whole.
    return FileReader(filePath).NextPiece().starts_with(LzmaSignature);
}

std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type)
{
    const TextCipher* variant = CipherOf(type);
    if (!variant)
        return WithoutCipher(content, type);
    return ToBase64(Encipher(variant->cipher, variant->Scramble(std::string(content)), Ascii(pw), Ascii(iv)));
}

std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type)
{
    const TextCipher* variant = CipherOf(type);
    if (!variant)
        return WithoutCipher(content, type);
    // The masks come off last because `Encrypt` put them on before enciphering. Changing the order
    // on one side only would make stored texts unreadable.
    return variant->Scramble(Decipher(variant->cipher, FromBase64(content), Ascii(pw), Ascii(iv)));
}

std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view encryptType)
{
    return Encrypt(content, pw, iv, ParseType(encryptType));
}

std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view decryptType)
{
    return Decrypt(content, pw, iv, ParseType(decryptType));
}
} // namespace TOLVO::CryptUtils
