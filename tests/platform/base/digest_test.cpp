/*
 * Holds digests, Base64 and ciphers to fixed values, so that a change which merely agrees with
 * itself still fails. The parts lean on each other: cipher output is compared as Base64 text and
 * decoded again before it is deciphered. Bad input has to end in the exception named for it, not
 * in a wrong result.
 */
#include "platform/base/background_job.h"
#include "platform/base/base64.h"
#include "platform/base/cipher.h"
#include "platform/base/digest.h"
#include "platform/base/files.h"
#include "support/temporary_folder.h"

#include <gtest/gtest.h>

TEST(Digest, GivesThePublishedValues)
{
    EXPECT_EQ(Md5Of(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5Of("a"), "0cc175b9c0f1b6a831c399e269772661");
    EXPECT_EQ(Crc32Of(""), 0u);
    EXPECT_EQ(Crc32Of("123456789"), 0xCBF43926u);
}

TEST(Digest, ReadsAFileOfManyPiecesAndCanBeStopped)
{
    TemporaryFolder folder;
    WriteFile(folder / "a", std::string(1'000'000, 'a'));
    EXPECT_EQ(Md5OfFile(folder / "a"), "7707d6ae4e027c70eea2a935c2296f21");
    EXPECT_EQ(Crc32OfFile(folder / "a"), 0xDC25BFBCu);
    EXPECT_THROW(Md5OfFile(folder / "missing"), IoError);

    // The stop is requested before the call, so the outcome does not depend on timing.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(Md5OfFile(folder / "a", stop.get_token()), StoppedError);
}

TEST(Base64, GivesThePublishedValuesAndRefusesOtherText)
{
    for (auto [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}})
    {
        EXPECT_EQ(ToBase64(bytes), text);
        EXPECT_EQ(FromBase64(text), bytes);
    }
    EXPECT_EQ(FromBase64(" Zm9v\r\nYmE=\n"), "fooba");
    // In turn: no padding, a lone digit whose 6 bits make no byte, data after padding, a character
    // outside the alphabet, padding alone, and the dash of the URL alphabet.
    for (const char* text : {"Zg", "Z===", "Zg==Zg==", "Z*8=", "====", "Zm9v----"})
        EXPECT_THROW(FromBase64(text), FormatError) << text;
}

TEST(Ciphers, AgreeWithTheOpensslCommand)
{
    // printf 'The quick brown fox' | openssl enc -aes-128-cbc -a -K <key in hex> -iv <vector in hex>
    const std::string plain = "The quick brown fox", keys = "0123456789abcdefghijklmnopqrstuv";
    // The 19 bytes of text are padded to 24 in blocks of 8 and to 32 in blocks of 16, hence 32 and
    // 44 characters of Base64.
    const std::tuple<Cipher, int, std::string> cases[] = {
        {Cipher::TripleDes, 16, "37Tvj3tF0Mrh5LynOLS2a6PKcw64xJOD"},
        {Cipher::TripleDes, 24, "JyPVGjgsVjvq5+vOtrxhqXFAHtO/JpkM"},
        {Cipher::Aes, 16, "8c5Ce8EuL7d5Mrb2cBvpWED4KQTkN7cX5YzQnU3ulI0="},
        {Cipher::Aes, 24, "trNIp7N8xkKOIndUncP5S14qxT7HaaklsRhoFpBUQjw="},
        {Cipher::Aes, 32, "CaAU/yCxhGErN+uQnm4OIWfiVmzVrP1eDaRbmcd3kVk="},
    };
    for (const auto& [cipher, keySize, secret] : cases)
    {
        // The vector is as long as a block: 16 bytes for Aes, 8 for TripleDes.
        const std::string key = keys.substr(0, keySize), iv = cipher == Cipher::Aes ? "ABCDEFGHIJKLMNOP" : "ABCDEFGH";
        EXPECT_EQ(ToBase64(Encipher(cipher, plain, key, iv)), secret);
        EXPECT_EQ(Decipher(cipher, FromBase64(secret), key, iv), plain);

        EXPECT_THROW(Encipher(cipher, plain, key + "!", iv), ArgumentError);
        EXPECT_THROW(Encipher(cipher, plain, key, iv.substr(1)), ArgumentError);
        // A reversed key has a valid length, so the mistake can only show in what comes out. A
        // wrong key may yield valid padding by chance, so new inputs here need checking.
        EXPECT_THROW(Decipher(cipher, FromBase64(secret), std::string(key.rbegin(), key.rend()), iv), FormatError);
        EXPECT_THROW(Decipher(cipher, FromBase64(secret).substr(1), key, iv), FormatError);
    }
}

TEST(SecureRandom, NeverRepeats)
{
    EXPECT_EQ(SecureRandomBytes(16).size(), 16u);
    EXPECT_NE(SecureRandomBytes(16), SecureRandomBytes(16));
}
