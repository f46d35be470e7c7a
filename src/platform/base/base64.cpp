/*
 * Converts between bytes and Base64 text with OpenSSL's block functions, sizing each result
 * beforehand.
 */
#include "platform/base/base64.h"

#include "platform/base/errors.h"

#include <openssl/evp.h>

// Every 3 bytes, or a remainder, take 4 letters: 4 bytes give (4 + 2) / 3 * 4 = 8.
std::string ToBase64(std::string_view bytes)
{
    // The encoder also writes a terminator, for which a string has room.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    bytes.size());
    return text;
}

std::string FromBase64(std::string_view text)
{
    std::string digits(text);
    std::erase_if(digits, [](char letter) { return std::string_view(" \t\r\n").find(letter) != std::string::npos; });

    const std::size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=');
    std::string bytes(digits.size() / 4 * 3, '\0');
    // Without any "=", `find` gives the largest value, which passes this check.
    if (digits.size() % 4 != 0 || digits.find('=') < digits.size() - padding ||
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(digits.data()), digits.size()) != std::ssize(bytes))
        throw FormatError("Base64 text expected.");

    // The decoder counts padding as zero bytes: "TQ==" yields 3 bytes, of which 1 is kept.
    bytes.resize(bytes.size() - padding);
    return bytes;
}
