#pragma once

#include "platform/base/encoding.h"

#include <cstdint>

/// Digests, checksums, file compression and text ciphers for game code. Bytes are given as text in UTF-8, which leaves
/// them as they are. A file that cannot be read or written is an `IoError`. See crypt_jobs.h for the slow ones off the
/// main thread.
namespace TOLVO::CryptUtils
{
/// As 32 hexadecimal digits in upper case.
std::string Md5(std::string_view text, Encoding encoding = Encoding::UTF8);
std::string Md5FromFile(const std::string& filePath);

std::int32_t CRC32(std::string_view text, Encoding encoding = Encoding::UTF8);
std::int32_t CRC32FromFile(const std::string& filePath);

/// Of the checksum's four bytes, the least significant first.
std::string CRC32Base64(std::string_view text, Encoding encoding = Encoding::UTF8);
std::string CRC32Base64FromFile(const std::string& filePath);

/// `outFile` is replaced as a whole or not at all. A stream that does not unpack is a `FormatError`.
void CompressFileLZMA(const std::string& inFile, const std::string& outFile);
void DecompressFileLZMA(const std::string& inFile, const std::string& outFile);

/// Whether the file begins like one that `CompressFileLZMA` wrote.
bool IsLZMACompressFile(const std::string& filePath);

enum class EncryptType
{
    C = 1, ///< TripleDES: `pw` has 16 or 24 letters, `iv` 8.
    T,     ///< AES: `pw` has 16, 24 or 32 letters, `iv` 16.
    N,     ///< The content as it is.
};

/// The enciphered text is Base64. A type that is none of the above gives the empty text. Throws `ArgumentError` for a
/// wrong size of `pw` or `iv`, and `FormatError` for a text that does not decipher.
std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type);
std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv, EncryptType type);

/// The same with the type's name or number. Any other text is an `ArgumentError`.
std::string Encrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view encryptType);
std::string Decrypt(std::string_view content, std::string_view pw, std::string_view iv, std::string_view decryptType);
} // namespace TOLVO::CryptUtils
