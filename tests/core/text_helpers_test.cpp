/*
 * Checks the text, date, digest and buffer helpers, and those that name, list and read files.
 * Nearly all checks run in Lua, while C++ prepares the files, the test server and the Java answers
 * they read. The error cases matter as much as the results, since some helpers answer bad input
 * with nil, zero or an empty string and others raise an error.
 */
#include "core/files/file_paths.h"
#include "platform/base/files.h"
#include "support/fake_java_side.h"
#include "support/test_server.h"
#include "support/utility_test.h"

#include <filesystem>

namespace
{
using namespace std::string_view_literals;
using TextHelpers = UtilityTest;

TEST_F(TextHelpers, FindNumbersAndPieces)
{
    // GetStringNumber empties the list it is given, so "old" is gone, while DisassembleString
    // appends after "x". Empty pieces are dropped at both ends but kept in the middle. A separator
    // is one character: "::" splits nothing, and the full-width comma works although it takes
    // several bytes.
    RunLua(R"(
        local runs = { "old" }
        G.GetStringNumber("abc12de345", runs)
        same(runs, "12|345")
        same({ G.GetStringFristNumber("1a2"), G.GetStringLastNumber("1a2"), G.GetStringNumber("1a2", 2, true) }, "1|2|")

        for _, case in ipairs({ { ",a,,b,", ",", "x|a||b" }, { ",", ",", "x" }, { "a::b", "::", "x|a::b" },
                                { "a，b", "，", "x|a|b" } }) do
            local pieces = { "x" }
            G.DisassembleString(case[1], pieces, case[2])
            same(pieces, case[3])
        end
    )");
}

TEST_F(TextHelpers, ParseVectors)
{
    // The delimiter lua is needed because the chunk contains a bracket followed by a quote, which
    // would end a plain raw string.
    RunLua(R"lua(
        near(G.String2Vector3("（1, 2,3）"), V3(1, 2, 3))
        fails(G.String2Vector3, "(1,2)")
        fails(G.String2Vector2, "(1,x)")

        near(Q.ParsePositionString("（1.5,2）"), V2(1.5, 2))
        near(Q.ParsePositionString(",1,2"), V2(0, 0))
        near(Q.ParseVector2String("(x,12)"), V2(0, 2))
        near(Q.ParseVector3String("(1.0, -2.0, 3.5)"), V3(1, -2, 3.5))
        fails(Q.ParseVector3String, "(1, 2)")
        fails(Q.ParsePositionString, nil)
    )lua");
}

TEST_F(TextHelpers, CountDays)
{
    // 2024 is a leap year, so 28 February to 1 March is 2 days. Month 257 would pass as January if
    // it were cut to a byte, as 257 - 256 = 1. The stamps have a fixed width, so comparing them as
    // text compares them in time, and the two around the call allow for the clock moving on.
    RunLua(R"(
        assert(G.LuaGetDateSubtract(2024, 3, 1, 2024, 2, 28) == 2)
        assert(G.LuaGetDateSubtract(2023, 1, 1, 2024, 1, 1) == -365)
        fails(G.LuaGetDateSubtract, 2023, 2, 29, 2023, 1, 1)
        fails(G.LuaGetNowDateSubtract, 2023, 257, 1)
        assert(G.DateTime2String(DateTime(2024, 3, 7, 9, 5, 0)) == "2024,3,7,9,5,0")

        local before, stamp, after = os.date("%Y%m%d%H%M%S"), Q.GetSystemYMDHMS(), os.date("%Y%m%d%H%M%S")
        assert(before <= stamp and stamp <= after and #Q.GetSystemYMD() == 8)
    )");
}

TEST_F(TextHelpers, DigestsAreOfAsciiAndReleasedBuffersAreErrors)
{
    // A character outside ASCII counts as one question mark in the digest. Reading a buffer stops
    // at its first zero byte, and a released one can be neither read nor released again.
    RunLua(R"(
        assert(Q.Md5("abc") == "900150983CD24FB0D6963F7D28E17F72" and Q.Md5("a中") == Q.Md5("a?"))

        local buffer = Q.CreateAnsi("text\0hidden")
        assert(Q.AnsiToStr(buffer) == "text")
        Q.ReleaseAnsi(buffer)
        fails(Q.AnsiToStr, buffer)
        fails(Q.ReleaseAnsi, buffer)
    )");
}

using FileHelpers = UtilityTest;

TEST_F(FileHelpers, NumberAndListFiles)
{
    for (const char* file : {"a.png", "a.png.meta", "Sub.meta", "Sub/b.png", "MyTemp/c.png"})
        WriteFile(engine->DataFolder() + "/tree/" + file, "");
    // Loop leads back to the tree itself, so a walk that followed links would list files again or
    // never end.
    std::filesystem::create_directory_symlink("..", engine->DataFolder() + "/tree/Sub/Loop");
    // The text before and after the number is a format with the number as argument 0: "{{{0}}}/"
    // gives "{-7}/", and "{1}" fails. A list includes its last number. With true the .meta files
    // of files are listed, but not that of the folder Sub; "Temp" shuts out MyTemp, so part of a
    // name is enough. A writable path may contain ".." as long as it ends inside the folder.
    RunLua(R"(
        assert(Q.CreateFileName("img/", 7, ".png", 3) == "img/007.png")
        assert(Q.CreateFileName("{{{0}}}/", -7, "_{0:D2}", 3) == "{-7}/-007_-07")
        fails(Q.CreateFileName, "{1}", 7, "", 1)
        same(Q.CreateFileList("f", 2, ".png", 0, 2):ToArray(), "f00.png|f01.png|f02.png")
        assert(Q.CreateFileList("f", 2, ".png", 3, 2).size == 0)

        local root = Q.GetWritableFolderPath("tree")
        local function below(...)
            local paths = Q.QueryAllFilePaths(root, ...)
            for i, path in ipairs(paths) do paths[i] = path:sub(#root + 2) end
            return paths
        end
        same(below(false, {}), "a.png|MyTemp/c.png|Sub/b.png")
        same(below(true, { "Temp" }), "a.png|a.png.meta|Sub/b.png")

        assert(Q.GetWritableFolderPath("tree/../new/") == root .. "/../new/")
        for _, astray in ipairs({ "..", "../elsewhere", "tree/../../elsewhere", "/tmp/elsewhere", "a\0b" }) do
            fails(Q.GetWritableFolderPath, astray)
            fails(Q.GetCachesFolderPath, astray)
        end
    )");
    // Asking for a writable folder creates it, but the refused paths must not have left one
    // outside.
    EXPECT_TRUE(FolderExists(engine->DataFolder() + "/new"));
    EXPECT_FALSE(FolderExists(FolderOf(engine->DataFolder()) + "/elsewhere"));
}

TEST_F(FileHelpers, ATemporaryFileLiesInTheTemporaryFolderWithOrWithoutItsClosingSlash)
{
    FakeJavaSide& java = FakeJavaSide::Install();
    for (const std::string& answer : {engine->DataFolder() + "/spare", engine->DataFolder() + "/spare/"})
    {
        java.answers[QZUtils::ACTION_RETSTR_TEMPORARY_PATH] = answer;
        EXPECT_EQ(QZUtils::TemporaryFilePath("shot.png"), engine->DataFolder() + "/spare/shot.png");
    }
}

TEST_F(FileHelpers, ReadTextOfFilesAndUrls)
{
    TestServer server;
    server.Serve("/latin", "caf\xE9");
    SetLuaGlobal("url", server.Url());
    // The literal is a string_view because a zero byte among its characters would otherwise cut it
    // short. The file starts with a UTF-16 byte order mark, from which the reader must tell the
    // encoding.
    WriteFile(engine->ShippedFolder() + "/wide.txt", "\xFF\xFE\x2D\x4E\x3D\xD8\x00\xDE"sv);
    RunLua(R"(
        assert(Q.ReadStreamingAssetsFileAllText("wide.txt") == "中\u{1F600}")
        assert(Q.ReadFileAllText(url .. "/latin", Encoding.Latin1) == "café")
        assert(Q.ReadFileAllText("file:///missing") == "")
        fails(Q.ReadStreamingAssetsFileAllText, "missing.txt")
    )");
}

TEST_F(FileHelpers, PropertyListsArriveAsTables)
{
    const auto ship = [&](const std::string& name, const std::string& root) {
        WriteFile(engine->ShippedFolder() + "/" + name, "<?xml version=\"1.0\"?><plist>" + root + "</plist>");
    };
    // Gives the reading helpers nested keys and one value of each kind they tell apart. The data
    // element is Base64 and arrives as the string "hi".
    ship("level", R"(<dict><key>hero</key><dict>
        <key>name</key><string>A &amp; B</string><key>lives</key><integer>-3</integer>
        <key>speed</key><real>2</real><key>items</key><array><true/><data>aGk=</data></array></dict></dict>)");
    WriteFile(engine->ShippedFolder() + "/binary",
              "bplist00\xA2\1\2\x10\7Qa\x08\x0B\x0D"
              "\0\0\0\0\0\0\1\1\0\0\0\0\0\0\0\3\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\x0F"sv);
    // The dictionary is never closed, so the reader must raise an error and not return what it has
    // read so far.
    ship("cut", "<dict><key>a</key>");

    // A list of keys is followed one level at a time. A missing string gives nil, but a missing
    // float is an error, as is reading the real speed as an integer. Arrays count from 1, as usual
    // in Lua.
    RunLua(R"(
        same(Q.ReadStreamingAssetsPlistArray("binary"), "7|a")

        local level = Q.ReadStreamingAssetsPlist("level")
        assert(level.hero.items[1] == true and level.hero.items[2] == "hi")
        assert(Q.ReadDictStringByKeys(level, { "hero", "name" }) == "A & B")
        assert(Q.ReadDictIntByKeys(level, { "hero", "lives" }) == -3)
        assert(Q.ReadDictFloatByKeys(level, { "hero", "speed" }) == 2)
        assert(Q.ReadDictObjectByKeys(level, { "hero" }) == level.hero)
        assert(Q.ReadDictStringByKeys(level, { "nobody", "name" }) == nil)

        fails(Q.ReadDictIntByKeys, level, { "hero", "speed" })
        fails(Q.ReadDictFloatByKeys, level, { "hero", "missing" })
        fails(Q.ReadDictObjectByKeys, level, { "hero", "items", "first" })
        fails(Q.ReadStreamingAssetsPlistArray, "level")
        fails(Q.ReadStreamingAssetsPlist, "cut")
    )");
}
} // namespace
