/*
 * Runs the file helpers of the pack code against real files: where pack names lead on disk, how
 * path text is cut, how a routine copies a file, and how packs are compressed and unpacked. The
 * copy and compression tests write into the fixture's folder and read the outcome back. A copy or
 * unpacking that fails must leave the earlier target as it was and show up among the logged
 * messages.
 */
#include "core/settings.h"
#include "packs/files/compress.h"
#include "packs/files/file_helper.h"
#include "packs/files/pack_layout.h"
#include "packs/files/shipped_files.h"
#include "platform/base/files.h"
#include "support/engine_test.h"

using testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::SizeIs;

namespace
{
using PackFiles = EngineTest;

TEST_F(PackFiles, LieUnderTheRootThatTheSettingsChooseAndNeverOutsideIt)
{
    // The asset leaves IsNeedHotFix out, so names resolve below the data folder by default;
    // clearing the flag moves the same name to the app folder.
    AddBuiltIn("SettingAsset.asset", R"({"type": "TOLVO.SettingAsset"})");
    EXPECT_EQ(Common::GetFileFullName("a/b", "farm"), options.dataFolder + "/AssetBundle/farm/a/b");
    EXPECT_EQ(Common::GetCacheFileFullName("a", "farm"), options.dataFolder + "/AssetBundle/Cache/farm/a");
    SettingReader::ScriptableObject()->IsNeedHotFix = false;
    EXPECT_EQ(Common::GetFileFullName("a/b", "farm"), options.appFolder + "/shipped/AssetBundle/farm/a/b");

    // These must throw both as a file name and as a game folder. "a/../../b" starts inside the
    // root, but its second ".." climbs out.
    for (const char* name : {"", "..", "a/../../b", "/etc"})
    {
        EXPECT_THROW(Common::GetFileFullName(name, "farm"), ArgumentError) << name;
        EXPECT_THROW(Common::GetCacheFileFullName("a", name), ArgumentError) << name;
    }
}

TEST_F(PackFiles, NamesAndUrlsAreCutAndJoinedByTheirText)
{
    EXPECT_EQ(Common::CalcAssetBundleDownloadURL("http://h"), "http://h/AssetBundle/");
    EXPECT_EQ(Common::CalcAssetBundleDownloadURL("http://h/"), "http://h/AssetBundle/");
    EXPECT_EQ(FileHelper::GetPathWithoutExtension("Assets/a.b/c"), "Assets/a");
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("Assets/Resources/", "C:\\Assets\\Resources\\ui\\icon"), "ui/icon");
    // The text after the last match of the root counts: the second "a" in "a/x/a/y" leaves "y".
    // Without a match, the whole path is returned with forward slashes.
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("a", "a/x/a/y"), "y");
    EXPECT_EQ(FileHelper::AbsoluteToRelativePath("z", "a\\x"), "a/x");
    EXPECT_EQ(Compress::GetDefaultFileName("a.7z/b.7z"), "a/b");
}

TEST_F(PackFiles, AreCopiedFromAPathOrAUrlAndAFailureKeepsTheOldFile)
{
    const Ref<Transform> runner = SceneObject::Create()->GetTransform();
    WriteFile(folder / "shipped", "new");
    // The target is reset to "old" on every turn, so a failed copy can be told from one that wrote
    // something.
    for (const std::string scheme : {"", "file://"})
        for (const std::string source : {"missing", "shipped"})
        {
            SCOPED_TRACE(scheme + source);
            WriteFile(folder / "installed", "old");
            bool failed = false;
            const Routine copy = runner->StartRoutine(
                Common::StartCopyFile(scheme + folder / source, folder / "installed", [&] { failed = true; }));
            StepUntil([&] { return !copy.IsRunning(); });

            EXPECT_EQ(failed, source == "missing");
            EXPECT_EQ(ReadFile(folder / "installed"), failed ? "old" : "new");
        }
    // The two failing copies together leave one error and one warning, not one of each per copy.
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("missing")));
    EXPECT_THAT(Logged(LogType::Warning), ElementsAre(EndsWith("/missing dest:" + folder / "installed")));
}

TEST_F(PackFiles, AreCompressedTheWayXzDoesIt)
{
    const std::string plain = std::string(5000, 'a') + "and a tail";
    const std::string pack = folder / "pack";
    WriteFile(pack, plain);

    ASSERT_TRUE(Compress::CompressFile(pack));
    ASSERT_EQ(std::system(fmt::format("xz --format=lzma -d <{0}.7z >{0}.out", pack).c_str()), 0);
    EXPECT_EQ(ReadFile(pack + ".out"), plain);

    // The opposite direction: a stream written by xz must unpack to the name without ".7z".
    ASSERT_EQ(std::system(fmt::format("xz --format=lzma <{0} >{0}2.7z", pack).c_str()), 0);
    ASSERT_TRUE(Compress::DecompressFile(pack + "2.7z"));
    EXPECT_EQ(ReadFile(pack + "2"), plain);
}

TEST_F(PackFiles, AFailedUnpackingIsReportedAndKeepsTheEarlierFile)
{
    const std::string pack = folder / "pack";
    WriteFile(pack, std::string(5000, 'a') + "and a tail");
    Compress::CompressFile(pack);
    const std::string whole = ReadFile(pack + ".7z");

    const auto with = [&](std::size_t at, std::string_view bytes) {
        return std::string(whole).replace(at, bytes.size(), bytes);
    };
    // An .lzma header takes 13 bytes, so the nine-byte cut ends inside it, the changes at 0 and 11
    // fall into it, and the one at 13 hits the first compressed data.
    for (const std::string& damaged : {std::string(), whole.substr(0, 9), whole.substr(0, whole.size() / 2),
                                       with(0, "\xFF"), with(11, "\x7F"), with(13, "\xFF\xFF\xFF")})
    {
        WriteFile(pack, "earlier");
        WriteFile(pack + ".7z", damaged);
        EXPECT_FALSE(Compress::DecompressFile(pack + ".7z"));
        EXPECT_EQ(ReadFile(pack), "earlier");
        EXPECT_THAT(TakeErrors(), SizeIs(1));
    }
}
} // namespace
