#pragma once

#include <string>
#include <string_view>

// Any thread may call these.

/// Both run in CBC mode with PKCS #7 padding.
enum class Cipher
{
    TripleDes, ///< A key of 16 or 24 bytes, an initialisation vector of 8.
    Aes,       ///< A key of 16, 24 or 32 bytes, an initialisation vector of 16.
};

/// Both throw `ArgumentError` for a key or a vector of the wrong size. Bad padding, which is what a wrong key
/// usually leads to, is a `FormatError`.
std::string Encipher(Cipher cipher, std::string_view plain, std::string_view key, std::string_view iv);
std::string Decipher(Cipher cipher, std::string_view secret, std::string_view key, std::string_view iv);

/// From the system's cryptographic source, unlike the numbers of `Random`.
std::string SecureRandomBytes(std::size_t count);
