#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/engine_test.h"
#include "support/test_release.h"

#include <sys/wait.h>

using testing::AllOf, testing::HasSubstr, testing::MatchesRegex, testing::Not;

namespace
{
/// Runs the real program in the test's folder.
class Commands : public EngineTest
{
protected:
    int Ferngrove(const std::string& arguments)
    {
        // Its own folders for what a program keeps of the user's, and no session of a sound server.
        for (const char* place : {"home", "temporary", "cache"})
            CreateFolder(folder / "user/" + place);
        const int status = std::system(fmt::format("cd '{0}' && env -u XDG_RUNTIME_DIR HOME='{0}/user/home' "
                                                   "TMPDIR='{0}/user/temporary' XDG_CACHE_HOME='{0}/user/cache' "
                                                   "'{1}' {2} > log 2>&1",
                                                   folder.Path(), PlayerPath(), arguments)
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string Output() const { return ReadFile(folder / "log"); }
};

TEST_F(Commands, PackTheSampleAndRunAScriptOnceTheMainAppHasStarted)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();

    WriteFile(folder / "visit.lua", R"(
        assert(GameMain and not visited)
        visited = true
        GameManager.Instance.onStartGameCallback:Add(function() Application.Quit(7) end)
        GameManager.Instance:StartGame("dressup"))");
    const std::string run = "run out/app --headless --frames 600 --data player --exec ";
    EXPECT_EQ(Ferngrove(run + "visit.lua"), 7);
    EXPECT_THAT(Output(), Not(HasSubstr("lunet exception")));

    EXPECT_EQ(Ferngrove(run + "missing.lua"), 1);
    EXPECT_THAT(Output(), MatchesRegex("[^\n]*missing.lua[^\n]*\n"));
}

TEST_F(Commands, AHeadlessRunWritesNothingOutsideItsDataFolder)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();
    const std::string user = folder / "user";
    RemoveFolder(user);
    EXPECT_EQ(Ferngrove("run out/app --headless --frames 60 --data player --screenshot shot.png"), 0) << Output();
    EXPECT_TRUE(FileExists(folder / "shot.png"));
    std::vector<std::string> written;
    for (const auto& [path, bytes] : ReadTree(user))
        written.push_back(path);
    EXPECT_THAT(written, testing::IsEmpty());
}

TEST_F(Commands, PlayTheContentAsInTheEditorStraightIntoAGame)
{
    // A game that the released app would have to download first.
    WriteFile(folder / "quit.lua", "GameManager.Instance.onStartGameCallback:Add(function() Application.Quit(7) end)");
    const std::string run =
        fmt::format("run edited --editor '{}' --headless --frames 600 --data player", ContentFolder());
    EXPECT_EQ(Ferngrove(run + " --exec quit.lua --game fireflies"), 7) << Output();
    EXPECT_THAT(Output(), AllOf(HasSubstr("Entered fireflies_Meadow"), Not(HasSubstr("lunet exception"))));
    EXPECT_TRUE(FileExists(folder / "player/AssetBundle/fireflies/ResourcesManifest.cfg"));

    EXPECT_EQ(Ferngrove(run + " --game ../fireflies"), 2);
}

TEST_F(Commands, PackSaysInOneLineWhatIsWrongWithTheContent)
{
    EXPECT_EQ(Ferngrove("pack content"), 2);

    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), MatchesRegex("[^\n]*content/packs.json[^\n]*\n"));

    WriteFile(folder / "content/packs.json", R"({"farm": {}})");
    WriteFile(folder / "content/summary.json", R"({"gameconfig": {"farm": 1}})");
    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), AllOf(HasSubstr("content/summary.json: gameconfig.farm: "), MatchesRegex("[^\n]*\n")));
}

TEST_F(Commands, PackRefusesABrokenFileOfTheSampleAndKeepsWhatItPackedBefore)
{
    for (const std::string& file : ListFilesRecursively(ContentFolder()))
        CopyFile(ContentFolder() + "/" + file, folder / ("content/" + file));
    ASSERT_EQ(Ferngrove("pack content out"), 0) << Output();
    EXPECT_THAT(Output(),
                MatchesRegex("(mainapp|colouring|dressup|fireflies): version 1, 2 packs, [0-9]+ files, [0-9]+ "
                             "bytes\n(.+\n){3}"));
    const std::string catalogue = ReadFile(folder / "out/server/summary");

    const std::string scene = "Assets/Game/fireflies/Scenes/fireflies_Meadow.scene";
    const std::string copy = folder / ("content/" + scene);
    WriteFile(copy, ReplaceAll(ReadFile(copy), "\"components\"", "\"component\""));
    WriteFile(folder / "content/Assets/Game/fireflies/LuaScripts/GameMain.lua.txt", "-- touched");
    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), MatchesRegex("ferngrove: " + scene + ": [^\n]*\"component\"[^\n]*\n"));
    EXPECT_EQ(ReadFile(folder / "out/server/summary"), catalogue);
}
} // namespace
