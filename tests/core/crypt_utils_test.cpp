/*
 * Checks digests, checksums and text ciphers against fixed values, then the jobs that do such work
 * and LZMA packing in the background. Direct calls answer or throw at once. Jobs answer through a
 * callback while the test steps the engine, and a scene object exists for as long as they run.
 */
#include "core/crypt/crypt_jobs.h"
#include "core/crypt/crypt_utils.h"
#include "platform/base/files.h"
#include "support/engine_test.h"

using namespace TOLVO::CryptUtils;
using testing::ElementsAre;
using testing::HasSubstr;

class Crypt : public EngineTest
{
protected:
    /// Starts a job and answers what its callback gets.
    std::string AnswerOf(const std::function<void(JobCallback)>& start)
    {
        // An optional tells an empty answer, which a failed digest gives, from no answer at all.
        std::optional<std::string> answer;
        start([&](std::string text) { answer = text; });
        EXPECT_TRUE(StepUntil([&] { return answer.has_value(); }));
        return answer.value_or("no answer");
    }
};

TEST_F(Crypt, DigestsAndChecksumsHaveThePublishedValues)
{
    WriteFile(folder / "digits", "123456789");
    EXPECT_EQ(Md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_EQ(Md5FromFile(folder / "digits"), "25F9E794323B453885F5181F1B624D0B");
    // The checksum is 0xCBF43926, which is negative when read as a signed 32-bit number.
    EXPECT_EQ(CRC32("123456789"), -873187034);
    EXPECT_EQ(CRC32Base64FromFile(folder / "digits"), "Jjn0yw==");

    // A character the encoding lacks becomes one question mark: ASCII loses both, Latin1 keeps é
    // as the byte E9. In UTF-16 the emoji takes two units, D83D and DE00. The explicit lengths 6
    // and 2 keep the zero bytes, at which a plain literal would end.
    EXPECT_EQ(Md5("aé😀", Encoding::ASCII), Md5("a??"));
    EXPECT_EQ(Md5("aé😀", Encoding::Latin1), Md5("a\xE9?"));
    EXPECT_EQ(Md5("é😀", Encoding::UTF16LittleEndian), Md5(std::string("\xE9\0\x3D\xD8\0\xDE", 6)));
    EXPECT_EQ(CRC32("é", Encoding::UTF16BigEndian), CRC32(std::string("\0\xE9", 2)));
}

TEST_F(Crypt, TextCiphersKeepTheirFormat)
{
    // The expected texts come from `openssl enc`, given the masked bytes.
    const std::string key = "0123456789abcdef", text = "héllo";
    // The text is six bytes in UTF-8, so it needs padding: the two results hold 8 and 16 bytes.
    // The type may be given as an enumerator or as text.
    EXPECT_EQ(Encrypt(text, key, "ABCDEFGH", "C"), "9E4cID5PrP4=");
    EXPECT_EQ(Decrypt("9E4cID5PrP4=", key, "ABCDEFGH", EncryptType::C), text);
    EXPECT_EQ(Encrypt(text, key, "ABCDEFGHIJKLMNOP", EncryptType::T), "4c7SYk5nQlq5Pxj2NRbWFg==");
    EXPECT_EQ(Decrypt("4c7SYk5nQlq5Pxj2NRbWFg==", key, "ABCDEFGHIJKLMNOP", "2"), text);

    EXPECT_EQ(Encrypt(text, "", "", "N"), text);
    // The text "7" raises no error and gives an empty result, while a lower-case "c" throws.
    EXPECT_EQ(Decrypt(text, "", "", "7"), "");
    EXPECT_THROW(Encrypt(text, key, "ABCDEFGH", "c"), ArgumentError);
    EXPECT_THROW(Encrypt(text, "short", "ABCDEFGH", "C"), ArgumentError);
    // This key also has 16 characters, so its length is accepted and the error comes from
    // decrypting.
    EXPECT_THROW(Decrypt("9E4cID5PrP4=", "another key here", "ABCDEFGH", "C"), FormatError);
}

TEST_F(Crypt, JobsAnswerTheirOwnCallbacksAndLeaveNoObject)
{
    std::vector<std::string> digests(2);
    // Each callback writes its own slot, so the jobs may finish in either order.
    Md5Asyn("a", [&](std::string digest) { digests[0] = digest; });
    Md5Asyn("b", [&](std::string digest) { digests[1] = digest; });
    EXPECT_TRUE(SceneObject::Find("__MD5Thread__"));
    ASSERT_TRUE(StepUntil([] { return !SceneObject::Find("__MD5Thread__"); }));
    EXPECT_THAT(digests, ElementsAre(Md5("a"), Md5("b")));

    WriteFile(folder / "plain", "abc");
    // The file jobs hand their last bound argument back to the callback. Each call waits for its
    // answer, because the next one reads the file it wrote.
    EXPECT_EQ(AnswerOf(std::bind_front(CompressFileLZMAAsyn, folder / "plain", folder / "packed", "in")), "in");
    EXPECT_EQ(AnswerOf(std::bind_front(DecompressFileLZMAAsyn, folder / "packed", folder / "back", "out")), "out");
    EXPECT_EQ(AnswerOf(std::bind_front(Md5FromFileAsyn, folder / "back")), Md5("abc"));
    EXPECT_TRUE(IsLZMACompressFile(folder / "packed"));
    EXPECT_FALSE(IsLZMACompressFile(folder / "plain"));
    EXPECT_FALSE(SceneObject::Find("__LZMAThread__"));
}

TEST_F(Crypt, AFailedJobSaysWhyLeavesNoOutputAndStillCallsBack)
{
    EXPECT_EQ(AnswerOf(std::bind_front(Md5FromFileAsyn, folder / "missing")), "");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing")));

    WriteFile(folder / "files/in", "not compressed at all");
    // The callback gets its key even on failure, so only the logged error and the absent output
    // file show what happened.
    EXPECT_EQ(AnswerOf(std::bind_front(DecompressFileLZMAAsyn, folder / "files/in", folder / "files/out", "k")), "k");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LZMA")));
    EXPECT_THAT(ListFiles(folder / "files"), ElementsAre("in"));
}
