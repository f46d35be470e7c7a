/*
 * Drives the built player as a separate process through its `pack` and `run` commands, and judges
 * it by exit status, log and the files it leaves. Most tests pack the sample into `out` and then
 * run `out/app` headless with the data folder `player`, so a later run in the same test meets what
 * an earlier one installed. Scripts given with `--exec` report that they got where they should by
 * quitting with 7, which differs from the 0 of an ordinary end and the 1 and 2 of the failures
 * tested here.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/child_process.h"
#include "support/engine_test.h"
#include "support/pack_faults.h"

#include <filesystem>

#include <csignal>

#include <sys/wait.h>

using testing::AllOf, testing::HasSubstr, testing::MatchesRegex, testing::Not;

namespace
{
/// Runs the real program in the test's folder.
class Commands : public EngineTest
{
protected:
    // The arguments go into a shell command as they are, so a path that may hold spaces has to
    // bring its own quotes, as the callers do for `ContentFolder()`. Relative paths count from the
    // test's folder. The answer is the exit status, or -1, which no test expects, if there is
    // none.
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

    // Holds the last run only, since each run overwrites the log.
    std::string Output() const { return ReadFile(folder / "log"); }
};

TEST_F(Commands, PackTheSampleAndRunAScriptOnceTheMainAppHasStarted)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();

    // The assert fails if the script runs before the main app has set `GameMain`, and also if it
    // runs a second time.
    WriteFile(folder / "visit.lua", R"(
        assert(GameMain and not visited)
        visited = true
        GameManager.Instance.onStartGameCallback:Add(function() Application.Quit(7) end)
        GameManager.Instance:StartGame("dressup"))");
    const std::string run = "run out/app --headless --frames 600 --data player --exec ";
    EXPECT_EQ(Ferngrove(run + "visit.lua"), 7);
    // A second run of the script would fail only after the callback had been added, and the status
    // could still be 7, so the log is searched too.
    EXPECT_THAT(Output(), Not(HasSubstr("lunet exception")));

    EXPECT_EQ(Ferngrove(run + "missing.lua"), 1);
    // The pattern has to match the whole output, so this also says that there is one line and no
    // more.
    EXPECT_THAT(Output(), MatchesRegex("[^\n]*missing.lua[^\n]*\n"));
}

TEST_F(Commands, AnInstalledMenuAndGameWithADamagedEntryStartAndPlay)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();
    // The script wraps the app's own handler and calls it first, so the scenes load as usual. It
    // goes from the menu into the game and quits with 7 only in the game's scene, which proves
    // that both came up.
    WriteFile(folder / "visit.lua", R"(
        local entered = GameMain.OnLevelWasLoaded
        function GameMain.OnLevelWasLoaded(scene)
            entered(scene)
            if scene == "MainApp_MainScene" then GameManager.Instance:StartGame("colouring") end
            if scene == "colouring_Easel" then Application.Quit(7) end
        end)");
    const std::string run = "run out/app --headless --frames 900 --data player --exec visit.lua";
    // This run installs the packs into `player`. Without it there would be nothing to damage
    // below.
    ASSERT_EQ(Ferngrove(run), 7) << Output();

    // One pack of the menu and one of the game are damaged, since the app reads them at different
    // moments: at its start and on entering the game.
    FlipABitOfEntry(folder / "player/AssetBundle/mainapp/mainapp/menu_ab", "Assets/MainApp/LuaScripts/Menu.lua.txt");
    FlipABitOfEntry(folder / "player/AssetBundle/colouring/colouring/game_ab",
                    "Assets/Game/colouring/LuaScripts/GameMain.lua.txt");
    EXPECT_EQ(Ferngrove(run), 7) << Output();
    EXPECT_THAT(Output(), AllOf(HasSubstr("menu_ab is damaged, so the app's own copy is installed again"),
                                HasSubstr("game_ab is damaged, so the app's own copy is installed again")));
}

TEST_F(Commands, AHeadlessRunWritesNothingOutsideItsDataFolder)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();
    const std::string user = folder / "user";
    // Whatever packing left behind is cleared away, so that only the run is judged. `Ferngrove`
    // creates the three folders again, and the iteration below relies on that.
    RemoveFolder(user);
    EXPECT_EQ(Ferngrove("run out/app --headless --frames 60 --data player --screenshot shot.png"), 0) << Output();
    EXPECT_TRUE(FileExists(folder / "shot.png"));
    // Folders and links count too: a sound server's session leaves nothing else.
    std::vector<std::string> written;
    for (const char* place : {"home", "temporary", "cache"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(user + "/" + place))
            written.push_back(entry.path().lexically_relative(user).string());
    EXPECT_THAT(written, testing::IsEmpty());
}

TEST_F(Commands, PlayTheContentAsInTheEditorStraightIntoAGame)
{
    // A game that the released app would have to download first.
    WriteFile(folder / "quit.lua", "GameManager.Instance.onStartGameCallback:Add(function() Application.Quit(7) end)");
    // Nothing is packed beforehand: `--editor` takes the content folder itself.
    const std::string run =
        fmt::format("run edited --editor '{}' --headless --frames 600 --data player", ContentFolder());
    EXPECT_EQ(Ferngrove(run + " --exec quit.lua --game fireflies"), 7) << Output();
    EXPECT_THAT(Output(), AllOf(HasSubstr("Entered fireflies_Meadow"), Not(HasSubstr("lunet exception"))));
    // Even when played from the editor's content, the game leaves its manifest in the data folder.
    EXPECT_TRUE(FileExists(folder / "player/AssetBundle/fireflies/ResourcesManifest.cfg"));

    // A game's name that leads out of its folder is refused with 2, the status that an incomplete
    // command line gets as well.
    EXPECT_EQ(Ferngrove(run + " --game ../fireflies"), 2);
}

TEST_F(Commands, InterruptAndTerminateEndTheRunAlsoWhileAScriptRunsOn)
{
    ASSERT_EQ(Ferngrove(fmt::format("pack '{}' out", ContentFolder())), 0) << Output();
    // A script that prints "running" and then runs on, or comes back: the signal comes once it has printed.
    const struct
    {
        int signal;
        const char* script;
        // Whether the script is still in its loop when the signal comes, and so has to be stopped
        // and say where.
        bool runsOn;
    } runs[] = {
        {SIGINT, "print('running')\nwhile true do pcall(function() while true do end end) end", true},
        {SIGTERM, "print('running')\nwhile true do pcall(function() while true do end end) end", true},
        {SIGINT, "coroutine.wrap(function()\nprint('running') while true do end end)()", true},
        // Between scripts, or while one waits for the runtime, the signal stops none of the frame that it ends.
        {SIGINT, "print('running')", false},
        {SIGTERM, "print('running')", false},
    };
    // The endless `pcall` loops would swallow an ordinary Lua error and go on, so stopping has to
    // get past them, and past a coroutine too. Each of these scripts loops in its second line,
    // hence "chunk:2" in the message.
    for (const auto& run : runs)
    {
        SCOPED_TRACE(run.script);
        SCOPED_TRACE(run.signal);
        WriteFile(folder / "script.lua", run.script);
        ChildProcess player({PlayerPath(), "run", folder / "out/app", "--headless", "--data", folder / "player",
                             "--exec", folder / "script.lua"},
                            folder / "run.log");
        // An exit ends the wait as well, so a player that fails at its start is reported with its
        // log rather than waited for.
        StepUntil([&] { return Contains(player.Log(), "running") || player.ExitStatus(); });
        player.Send(run.signal);
        StepUntil([&] { return player.ExitStatus().has_value(); });
        // A player that the signal itself had killed would not answer 0, so this shows that it
        // took the signal as a request to end.
        EXPECT_EQ(player.ExitStatus(), 0) << player.Log();
        if (run.runsOn)
            EXPECT_THAT(player.Log(), HasSubstr("chunk:2: the script was stopped, since the app is ending"));
        else
            EXPECT_THAT(player.Log(), Not(HasSubstr("the script was stopped")));
    }
}

TEST_F(Commands, PackSaysInOneLineWhatIsWrongWithTheContent)
{
    // The output folder is missing, which is a fault of the command line and gives 2. Faults in
    // the content give 1.
    EXPECT_EQ(Ferngrove("pack content"), 2);

    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), MatchesRegex("[^\n]*content/packs.json[^\n]*\n"));

    // Now the pack list can be read, so the complaint moves on to the summary, where `farm` is a
    // number. The message has to give the path of the key as well as the file.
    WriteFile(folder / "content/packs.json", R"({"farm": {"packs": {"p": {}}}})");
    WriteFile(folder / "content/summary.json", R"({"gameconfig": {"farm": 1}})");
    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), AllOf(HasSubstr("content/summary.json: gameconfig.farm: "), MatchesRegex("[^\n]*\n")));
}

TEST_F(Commands, PackRefusesABrokenFileOfTheSampleAndKeepsWhatItPackedBefore)
{
    // The test breaks files, so it works on a copy of the sample.
    for (const std::string& file : ListFilesRecursively(ContentFolder()))
        CopyFile(ContentFolder() + "/" + file, folder / ("content/" + file));
    ASSERT_EQ(Ferngrove("pack content out"), 0) << Output();
    // Four lines are expected, one for each pack owner in the sample. Any of them may come first,
    // and only the first one's form is checked.
    EXPECT_THAT(Output(),
                MatchesRegex("(mainapp|colouring|dressup|fireflies): version 1, 2 packs, [0-9]+ files, [0-9]+ "
                             "bytes\n(.+\n){3}"));
    const std::string catalogue = ReadFile(folder / "out/server/summary");

    const std::string scene = "Assets/Game/fireflies/Scenes/fireflies_Meadow.scene";
    const std::string copy = folder / ("content/" + scene);
    // Renaming the key leaves the file well-formed but with a member that the scene format doesn't
    // know.
    WriteFile(copy, ReplaceAll(ReadFile(copy), "\"components\"", "\"component\""));
    // A second, valid change gives the packer something new to write besides the broken scene, and
    // still the catalogue has to stay as it was.
    WriteFile(folder / "content/Assets/Game/fireflies/LuaScripts/GameMain.lua.txt", "-- touched");
    EXPECT_EQ(Ferngrove("pack content out"), 1);
    EXPECT_THAT(Output(), MatchesRegex("ferngrove: " + scene + ": [^\n]*\"component\"[^\n]*\n"));
    EXPECT_EQ(ReadFile(folder / "out/server/summary"), catalogue);
}

TEST_F(Commands, RunSaysWhatItPlaysWhenTheContentDoesNotPack)
{
    // The script and the program as they are, in a tree that has nothing left to install or build.
    const std::string tree = folder / "tree", source = ContentFolder() + "/..";
    for (const char* file : {"run", "scripts/common.sh"})
        CopyFile(fmt::format("{}/{}", source, file), fmt::format("{}/{}", tree, file));
    std::filesystem::permissions(tree + "/run", std::filesystem::perms::owner_exec, std::filesystem::perm_options::add);
    WriteFile(tree + "/packages.txt", "");
    WriteFile(tree + "/build/release/build.ninja", "");
    std::filesystem::create_symlink(PlayerPath(), tree + "/build/release/ferngrove");
    // An empty shell script ends with 0. As its folder comes first in `PATH`, it stands in for the
    // real `cmake`, and the program linked above is used unchanged.
    WriteFile(folder / "bin/cmake", "#!/bin/sh\n");
    std::filesystem::permissions(folder / "bin/cmake", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    for (const std::string& file : ListFilesRecursively(ContentFolder()))
        CopyFile(ContentFolder() + "/" + file, tree + "/content/" + file);
    const auto run = [&] {
        const int status = std::system(fmt::format("cd '{}' && PATH='{}':\"$PATH\" ./run --headless --frames 1 --data "
                                                   "'{}' >'{}' 2>&1",
                                                   tree, folder / "bin", folder / "player", folder / "log")
                                           .c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };

    // A broken script plays, to show its fault on the screen.
    const std::string script = tree + "/content/Assets/Game/colouring/LuaScripts/Easel.lua.txt";
    // The misspelt module stops the content from packing, but the player can still start with it,
    // hence the 0 below.
    WriteFile(script, ReplaceAll(ReadFile(script), "\"Framework.Hud\"", "\"Framework.Hudd\""));
    EXPECT_EQ(run(), 0) << Output();
    EXPECT_THAT(Output(), AllOf(HasSubstr("Easel.lua.txt:3: the module \"Framework.Hudd\""),
                                HasSubstr("run: build/release/dist keeps the last content that packed\n")));

    // Without its packs.json the content has nothing to play, and nothing says it plays.
    WriteFile(tree + "/content/packs.json", "{");
    EXPECT_EQ(run(), 1);
    EXPECT_THAT(Output(), AllOf(HasSubstr("content/packs.json: "), Not(HasSubstr("playing"))));
}
} // namespace
