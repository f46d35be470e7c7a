/*
 * Enciphers and deciphers in CBC mode through OpenSSL's EVP interface, and draws random bytes from
 * OpenSSL's generator. Both directions share one path: the key's length picks the algorithm, the
 * sizes are checked, and a context made for that call runs init, update and final. Nothing is kept
 * between calls.
 */
#include "platform/base/cipher.h"

#include "platform/base/errors.h"

#include <fmt/core.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <climits>
#include <memory>

namespace
{
// The order matters: the value goes to `EVP_CipherInit_ex` as its last argument, where 0 deciphers
// and 1 enciphers.
enum Direction
{
    Deciphering,
    Enciphering,
};

// A pair of cipher and key size that has no row here is refused. A 16-byte Triple DES key takes
// the two-key form, which uses its first half again for the third step.
constexpr struct
{
    Cipher cipher;
    std::size_t keySize;
    const EVP_CIPHER* (*algorithm)();
} Variants[] = {
    {Cipher::TripleDes, 16, EVP_des_ede_cbc}, {Cipher::TripleDes, 24, EVP_des_ede3_cbc},
    {Cipher::Aes, 16, EVP_aes_128_cbc},       {Cipher::Aes, 24, EVP_aes_192_cbc},
    {Cipher::Aes, 32, EVP_aes_256_cbc},
};

const EVP_CIPHER* Algorithm(Cipher cipher, std::size_t keySize)
{
    for (const auto& variant : Variants)
        if (variant.cipher == cipher && variant.keySize == keySize)
            return variant.algorithm();
    throw ArgumentError(fmt::format("A key of {} bytes expected, got {}.",
                                    cipher == Cipher::Aes ? "16, 24 or 32" : "16 or 24", keySize));
}

const unsigned char* Unsigned(std::string_view bytes)
{
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

std::string Apply(Direction direction, Cipher cipher, std::string_view input, std::string_view key, std::string_view iv)
{
    const EVP_CIPHER* algorithm = Algorithm(cipher, key.size());
    // EVP receives only a pointer to the vector, so a shorter one would be read past its end.
    if (const std::size_t size = EVP_CIPHER_get_iv_length(algorithm); iv.size() != size)
        throw ArgumentError(fmt::format("An initialisation vector of {} bytes expected, got {}.", size, iv.size()));
    // EVP counts in `int`. The margin of one block keeps the padded length within that range too.
    if (input.size() > INT_MAX - EVP_MAX_BLOCK_LENGTH)
        throw ArgumentError("Too much data for one call of a cipher.");

    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context || !EVP_CipherInit_ex(context.get(), algorithm, nullptr, Unsigned(key), Unsigned(iv), direction))
        throw Error("The cipher is not available on this system.");

    // Padding adds between one byte and a whole block: under AES, 15 bytes become 16, but 16
    // become 32. The spare room takes that in, and the final `resize` cuts off what was not used.
    std::string output(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
    auto* target = reinterpret_cast<unsigned char*>(output.data());
    int bodySize = 0, tailSize = 0;
    if (!EVP_CipherUpdate(context.get(), target, &bodySize, Unsigned(input), input.size()) ||
        !EVP_CipherFinal_ex(context.get(), target + bodySize, &tailSize))
    {
        // OpenSSL queues its errors per thread; left there, this one could be mistaken for the
        // failure of a later, unrelated call.
        ERR_clear_error();
        throw FormatError("Bad padding: the data is damaged, or the key is not the one it was enciphered with.");
    }
    output.resize(bodySize + tailSize);
    return output;
}
} // namespace

std::string Encipher(Cipher cipher, std::string_view plain, std::string_view key, std::string_view iv)
{
    return Apply(Enciphering, cipher, plain, key, iv);
}

std::string Decipher(Cipher cipher, std::string_view secret, std::string_view key, std::string_view iv)
{
    return Apply(Deciphering, cipher, secret, key, iv);
}

std::string SecureRandomBytes(std::size_t count)
{
    std::string bytes(count, '\0');
    // Any answer but 1 is a failure, so the zeros that the string starts with are not handed out
    // as random bytes.
    if (RAND_bytes_ex(nullptr, reinterpret_cast<unsigned char*>(bytes.data()), count, 0) != 1)
        throw Error("The system has no cryptographic random source.");
    return bytes;
}
