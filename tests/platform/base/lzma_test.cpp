/*
 * Holds the compressor to the .lzma format by exchanging files with the xz command both ways, then
 * checks the header bytes and the handling of damaged input. The file functions and the in-memory
 * ones must agree byte for byte. A failed or stopped call must leave an existing output file as it
 * was.
 */
#include "platform/base/background_job.h"
#include "platform/base/files.h"
#include "platform/base/lzma.h"
#include "support/noise.h"
#include "support/temporary_folder.h"

#include <gmock/gmock.h>

TEST(Lzma, ExchangesFilesWithXz)
{
    TemporaryFolder folder;
    const auto shell = [&](const std::string& command) {
        return std::system(("cd '" + folder.Path() + "' && " + command).c_str());
    };

    for (const std::string& plain : {std::string(), Noise(300'000) + std::string(300'000, 'x')})
    {
        WriteFile(folder / "plain", plain);
        LzmaCompressFile(folder / "plain", folder / "ours");
        // A pipeline has the status of its last command, so 0 comes from cmp finding no
        // difference.
        EXPECT_EQ(shell("xz --format=lzma -dc <ours | cmp -s - plain"), 0);
        EXPECT_TRUE(ReadFile(folder / "ours") == LzmaCompress(plain));
        EXPECT_TRUE(LzmaDecompress(ReadFile(folder / "ours")) == plain);

        ASSERT_EQ(shell("xz --format=lzma -c <plain >theirs"), 0);
        LzmaDecompressFile(folder / "theirs", folder / "back");
        EXPECT_TRUE(ReadFile(folder / "back") == plain);
    }
}

TEST(Lzma, StatesItsDictionaryAndTheLength)
{
    // The header is 13 bytes: one of properties, four of dictionary size and eight of length, both
    // little-endian. Here 00 00 40 00 is 4 MiB and 02 01 is 0x0102, or 258. The explicit 13 keeps
    // the NULs in the string.
    EXPECT_EQ(LzmaCompress(std::string(0x0102, 'x')).substr(0, 13), std::string("\x5D\0\0\x40\0\2\1\0\0\0\0\0\0", 13));
}

TEST(Lzma, LeavesTheOutputAloneWhenItFailsOrIsStopped)
{
    TemporaryFolder folder;
    WriteFile(folder / "out", "old");

    const std::string good = LzmaCompress(Noise(100'000));
    // Each case damages one part of the 13-byte header or cuts the data. The cut at 90'000 needs
    // noise that hardly shrinks. Byte 10 is the sixth of the length, so 0x7F there adds 127 TiB.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 9)},
        {"cut in the stream", good.substr(0, 90'000)},
        {"bad properties", "\xFF" + good.substr(1)},
        {"a dictionary of 4 GiB", std::string(good).replace(1, 4, 4, '\xFF')},
        {"a length of terabytes", std::string(good).replace(10, 1, 1, '\x7F')},
    };
    for (const auto& [name, bytes] : cases)
    {
        WriteFile(folder / "in", bytes);
        EXPECT_THROW(LzmaDecompressFile(folder / "in", folder / "out"), FormatError) << name;
    }

    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(LzmaCompressFile(folder / "in", folder / "out", stop.get_token()), StoppedError);

    EXPECT_EQ(ReadFile(folder / "out"), "old");
    // No half-written or temporary file may stay behind either.
    EXPECT_THAT(ListFiles(folder.Path()), testing::ElementsAre("in", "out"));
}
