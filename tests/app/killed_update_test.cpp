/*
 * Starts the real player as a child process, ends it in the middle of its work and checks that the
 * next run leaves the data folder with exactly the files of one version. `SetUp` sets version 1 of
 * the app aside and then serves version 2, so the player is always behind the server. The moment
 * of the kill is chosen in three ways: a script that hangs in a given state of the updater, a
 * server that stalls in the body of one file, or a random delay within the time that the
 * undisturbed work took.
 */
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/app_test.h"
#include "support/child_process.h"
#include "support/noise.h"
#include "support/test_release.h"

#include <chrono>
#include <csignal>
#include <random>

namespace
{
/// Updates the main app from `url` and quits with the error code, unless it comes to `hangsAt` first.
constexpr char UpdateScript[] = R"(
    local catalogue = MainApp.SummaryModel()
    catalogue.mainapp = MainApp.MainAppResInfo()
    catalogue.mainapp.version = 2
    GameManager.Instance.SummaryInfo = catalogue

    Updater.Instance.OnUpdate:Add(function(updater)
        if updater.CurrentState == Updater.emState.{step} and updater.CurrentStateCompleteValue >= {progress} then
            print("hanging")
            while true do end
        end
    end)
    Updater.Instance.OnDone:Add(function(updater) Application.Quit(updater.IsFailed and 3 or 0) end)
    assert(Updater.Instance:StartUpdate({{ "{url}" }}, "mainapp"))
)";

/// The real player on version 1 of an app, with version 2 on the server.
class KilledUpdate : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // Together the packs cover what an update can do to one: "plain" and the compressed
        // "packed" get new bytes of the same size, "gone" is dropped and "added" is new in version
        // 2.
        AddPack("plain", 1), AddPack("packed", 2), AddPack("gone", 3);
        AddGame("farm", "print('farm started')").packs["farm/pictures_ab"] = {.assets = {"Assets/Farm"},
                                                                              .native = true};
        AddContent("Assets/Farm/picture.bytes", Noise(20'000, 7));
        PackApp();
        // Version 1 has to be copied away before the content changes, because `PackApp` is called
        // again below.
        WriteTree(app, ReadTree(options.appFolder));

        games["mainapp"].version = 2;
        games["mainapp"].packs.Erase("gone");
        AddContent("Assets/MainApp/LuaScripts/News.lua.txt", "-- new in this version");
        AddPack("plain", 4), AddPack("packed", 5), AddPack("added", 6);
        games["farm"].version = 2;
        AddContent("Assets/Game/farm/LuaScripts/News.lua.txt", "-- new in this version");
        AddContent("Assets/Farm/picture.bytes", Noise(20'000, 8));
        PackApp();
        server.ServeFolder(ServerFolder());
    }

    // The bytes depend on the seed, so calling this again with another seed changes the pack but
    // not its size. Only the pack named "packed" is compressed, and it is the one that is
    // downloaded as a `.7z` file.
    void AddPack(const std::string& name, unsigned seed)
    {
        AddContent("Assets/" + name + "/data.bytes", Noise(20'000, seed));
        games["mainapp"].packs[name] = {.assets = {"Assets/" + name}, .native = true, .compress = name == "packed"};
    }

    // The defaults name a state that the script should not meet, so the update runs to its end, as
    // `ExpectRecovery` needs. A new player takes the place of the one before, while the data
    // folder stays as that one left it.
    ChildProcess& StartPlayer(std::string_view step = "Max", int progress = 0)
    {
        WriteFile(folder / "update.lua", fmt::format(UpdateScript, fmt::arg("url", server.Url()),
                                                     fmt::arg("step", step), fmt::arg("progress", progress)));
        return player.emplace(std::vector<std::string>{PlayerPath(), "run", app, "--headless", "--data", data, "--exec",
                                                       folder / "update.lua"},
                              folder / "log");
    }

    // Gives up as soon as the player has exited, so a crash fails at once and shows the log. The
    // condition is asked once more after the wait, so it must be one that stays true. The ASSERT
    // leaves only this function, and the caller goes on.
    void WaitUntil(const std::function<bool()>& reached)
    {
        StepUntil([&] { return reached() || player->ExitStatus(); });
        ASSERT_TRUE(reached()) << player->Log();
    }

    // `status` is what the player should end with: 128 + 9 = 137 when SIGKILL takes it, 0 when it
    // ends by itself on SIGTERM. Any other status ends the wait and fails.
    void EndPlayer(int signal, int status)
    {
        player->Send(signal);
        WaitUntil([&] { return player->ExitStatus() == status; });
    }

    /// The next start launches, or its script would not run, and its update ends with the files of version 2.
    void ExpectRecovery()
    {
        StartPlayer();
        WaitUntil([&] { return player->ExitStatus() == 0; });

        // The folder `Cache` has to be gone as well, since "mainapp" must be the only one left.
        EXPECT_EQ(ListFolders(data + "/AssetBundle"), std::vector<std::string>{"mainapp"});
        const std::string installed = data + "/AssetBundle/mainapp", expected = FolderOf(Shipped("mainapp", "any"));
        // The names are compared first, so that a failure lists the files. The contents go through
        // EXPECT_TRUE, which keeps their bytes out of the message.
        EXPECT_EQ(ListFilesRecursively(installed), ListFilesRecursively(expected));
        EXPECT_TRUE(ReadTree(installed) == ReadTree(expected));
        // The next point of the loop starts on a fresh device.
        RemoveFolder(data);
    }

    /// Runs one kind of work to its end, and answers whether the player said that it ended well.
    bool RunToTheEnd(const std::string& script)
    {
        const auto start = std::chrono::steady_clock::now();
        player.emplace(
            std::vector<std::string>{PlayerPath(), "run", app, "--headless", "--data", data, "--exec", script},
            folder / "log");
        WaitUntil([&] { return player->ExitStatus().has_value(); });
        // `lastRun` is the whole life of the process, start-up included, so a delay drawn from it
        // can also fall before the work begins.
        lastRun = std::chrono::steady_clock::now() - start;
        return player->ExitStatus() == 0;
    }

    /// Whether the player was still at work when it was killed.
    bool KillAfter(const std::string& script, std::chrono::duration<double> delay)
    {
        player.emplace(
            std::vector<std::string>{PlayerPath(), "run", app, "--headless", "--data", data, "--exec", script},
            folder / "log");
        const auto at = std::chrono::steady_clock::now() + delay;
        StepUntil([&] { return std::chrono::steady_clock::now() >= at || player->ExitStatus(); });
        // Asked before the signal is sent, since afterwards the player has exited in either case.
        const bool working = !player->ExitStatus();
        player->Send(SIGKILL);
        WaitUntil([&] { return player->ExitStatus().has_value(); });
        return working;
    }

    void ExpectGame(const std::string& game, const std::string& expected)
    {
        const std::string installed = data + "/AssetBundle/" + game;
        EXPECT_EQ(ListFilesRecursively(installed), ListFilesRecursively(expected)) << game;
        EXPECT_TRUE(ReadTree(installed) == ReadTree(expected)) << game;
    }

    // `app` is the copy of version 1 and is only read by the tests. `data` outlives the players,
    // and through it one run hands its unfinished work to the next.
    const std::string app = folder / "first", data = folder / "device";
    std::chrono::duration<double> lastRun{};
    TestServer server;
    std::optional<ChildProcess> player;
};

TEST_F(KilledUpdate, BetweenItsStepsIsFinishedByTheNextRun)
{
    // The script hangs at the first report that has at least this progress in this state. A pack
    // holds 20,000 bytes, so 30,000 lies between one pack and two. `CopyCacheFile` comes twice, to
    // catch it both at 0 and once it has advanced.
    const std::pair<const char*, int> points[] = {
        {"DownloadMainConfig", 1},
        {"UpdateAssetBundle", 30'000},
        {"CopyCacheFile", 0},
        {"CopyCacheFile", 1},
        {"Dispose", 0},
    };
    for (const auto& [step, progress] : points)
    {
        SCOPED_TRACE(fmt::format("{} {}", step, progress));
        StartPlayer(step, progress);
        // The script prints the word right before its endless loop, so from here on the player
        // stays where it is until the kill.
        WaitUntil([&] { return Contains(player->Log(), "hanging"); });
        EndPlayer(SIGKILL, 128 + SIGKILL);
        ExpectRecovery();
    }
}

TEST_F(KilledUpdate, InTheMiddleOfAFileIsFinishedByTheNextRun)
{
    // The file to stall, the folder below `AssetBundle` that its partial download lies in, and the
    // signal. The file "AssetBundle" goes to the cache first, while the packs are downloaded next
    // to the installed ones.
    const std::tuple<std::string, std::string, int> points[] = {
        {"AssetBundle", "Cache/mainapp", SIGKILL},
        {"plain", "mainapp", SIGKILL},
        {"packed.7z", "mainapp", SIGKILL},
        {"plain", "mainapp", SIGTERM},
    };
    for (const auto& [file, destination, signal] : points)
    {
        SCOPED_TRACE(fmt::format("{}, signal {}", file, signal));
        const std::string path = "/game/mainapp/2/AssetBundle/" + file;
        const std::string partial = fmt::format("{}/AssetBundle/{}/{}.download", data, destination, file);
        server.SetFault(path, Fault::StallBody);
        StartPlayer();
        // A size above 0 shows that the body has begun to arrive, so the player is ended with a
        // file that is really cut off.
        WaitUntil([&] { return FileExists(partial) && FileSize(partial) > 0; });
        EndPlayer(signal, signal == SIGKILL ? 128 + SIGKILL : 0);

        // The recovery fetches from the same server and would stall in the same place.
        server.SetFault(path, Fault::None);
        ExpectRecovery();
    }
}

/// The player's script for a kind of work: it quits with 0 when the work has ended well and has left no game with packs
/// of two versions.
std::string ScriptFor(std::string_view work, const std::string& url)
{
    // The text is filled in two steps: `url` goes into `work` first, and the outcome then takes
    // the place of the braces in the last line here. So braces meant for Lua are doubled in
    // `work`, but not in what is put in. In `Finish`, 0 counts as true in Lua, so the expression
    // gives 0 after a good end and 3 otherwise.
    constexpr char Frame[] = R"(
        local catalogue = MainApp.SummaryModel()
        catalogue.mainapp = MainApp.MainAppResInfo()
        catalogue.mainapp.version = 2
        GameManager.Instance.SummaryInfo = catalogue
        local function Finish(ok)
            Application.Quit(ok and not UpdateJournal.IsMixed("farm") and 0 or 3)
        end
        {})";
    return fmt::format(fmt::runtime(Frame), fmt::format(fmt::runtime(work), fmt::arg("url", url)));
}

// `{game}` is replaced by `updaterOf` before `ScriptFor` formats the text, since the formatting
// knows only `url`. The doubled braces then become those of a Lua table with one address.
constexpr char UpdateByUpdater[] = R"(
    Updater.Instance.OnDone:Add(function(updater) Finish(not updater.IsFailed) end)
    assert(Updater.Instance:StartUpdate({{ "{url}" }}, "{game}")))";

TEST_F(KilledUpdate, AtRandomMomentsOfEveryKindOfWorkIsMendedByTheNextRun)
{
    const std::string shippedFirst = app + "/shipped/AssetBundle", shippedSecond = FolderOf(Shipped("farm", "any"));
    const std::string start = R"(
        GameManager.Instance.onStartGameCallback:Add(function() Finish(true) end)
        GameManager.Instance:StartGame("farm"))";
    const std::string download = R"(
        local manager = GameDownloaderManager.Instance
        manager.OnDone:Add(function(run) Finish(run.CurrentState == GameDownloader.emState.Completed) end)
        manager:StartDownload("{url}", "farm"))";
    const auto updaterOf = [](const char* game) { return ReplaceAll(UpdateByUpdater, "{game}", game); };

    // A device that has played the game of the first version.
    RemoveFolder(data);
    WriteFile(folder / "start.lua", ScriptFor(start, server.Url()));
    ASSERT_TRUE(RunToTheEnd(folder / "start.lua")) << player->Log();
    // Kept in memory, so that each kind of work can start from the same played device without
    // playing again.
    const FileTree played = ReadTree(data);
    const std::string gamePack = "AssetBundle/farm/farm/game_ab";

    struct Kind
    {
        const char* name;
        std::string work;
        // Brings the data folder to the state that the work starts from. It is called before the
        // timed run and again before the killed one, so that both have the same work to do.
        std::function<void()> prepare;
        std::map<std::string, std::string> expected; ///< The folder that each game's folder must equal.
    };
    const auto fresh = [&] { RemoveFolder(data); };
    const auto asPlayed = [&] {
        RemoveFolder(data);
        WriteTree(data, played);
    };
    const Kind kinds[] = {
        {"main app update", updaterOf("mainapp"), fresh, {{"mainapp", FolderOf(Shipped("mainapp", "any"))}}},
        {"game update by the updater",
         updaterOf("farm"),
         asPlayed,
         {{"mainapp", shippedFirst + "/mainapp"}, {"farm", shippedSecond}}},
        {"game update", download, asPlayed, {{"mainapp", shippedFirst + "/mainapp"}, {"farm", shippedSecond}}},
        {"game install",
         download,
         [&] {
             asPlayed();
             // Without its folder the game has to be installed from nothing, while the main app
             // stays in place.
             RemoveFolder(data + "/AssetBundle/farm");
         },
         {{"farm", shippedSecond}}},
        {"first-run copy", start, fresh, {{"mainapp", shippedFirst + "/mainapp"}, {"farm", shippedFirst + "/farm"}}},
        {"repair",
         start,
         [&] {
             asPlayed();
             // Cuts the installed pack to its first 100 bytes, so the start has to put the app's
             // own copy back. That is why version 1 is expected here and not the server's.
             WriteFile(data + "/" + gamePack, ReadFile(data + "/" + gamePack).substr(0, 100));
         },
         {{"farm", shippedFirst + "/farm"}}},
    };

    std::random_device seed;
    std::mt19937 random(seed());
    int kills = 0;
    for (const Kind& kind : kinds)
    {
        const std::string script = folder / "work.lua";
        WriteFile(script, ScriptFor(kind.work, server.Url()));

        // The first run of each kind tells how long the work takes.
        kind.prepare();
        ASSERT_TRUE(RunToTheEnd(script)) << kind.name << "\n" << player->Log();
        // A draw of 0.25 after a run of 2 seconds kills the player after 500 ms. The seed differs
        // from run to run, and the trace below gives the delay of a failure.
        const std::chrono::duration<double> delay = lastRun * std::uniform_real_distribution(0.0, 1.0)(random);
        SCOPED_TRACE(fmt::format("{}, killed after {:.0f} ms", kind.name, delay.count() * 1000));

        kind.prepare();
        // The player may finish before the delay is over. That is recorded but is no failure, and
        // the checks below hold for it too.
        const bool killed = KillAfter(script, delay);
        kills += killed;
        RecordProperty(kind.name, killed ? "killed" : "ended first");
        // The same script runs again without `prepare`, so it has to cope with whatever the kill
        // left.
        ASSERT_TRUE(RunToTheEnd(script)) << player->Log();
        for (const char* game : {"mainapp", "farm"})
            EXPECT_FALSE(FolderExists(data + "/AssetBundle/Cache/" + game)) << game;
        for (const auto& [game, expected] : kind.expected)
            ExpectGame(game, expected);
        // For the kinds that start the game, right files are not enough: its script has to have
        // run.
        if (kind.work == start)
            EXPECT_TRUE(Contains(player->Log(), "farm started"));
    }
    RecordProperty("kills", kills);
}

TEST_F(KilledUpdate, AGameLeftWithPacksOfTwoVersionsStartsOnlyOnceTheNextRunHasFinishedIt)
{
    // The status tells the outcomes apart. A start that is refused leaves the clock to quit with 5
    // after 120 frames, and one that went on would reach `Finish` and give 3, as the game is still
    // mixed. Frames count only while the mark is there, so a healthy start quits with 0
    // undisturbed.
    const std::string start = R"(
        GameManager.Instance.onStartGameCallback:Add(function() Finish(true) end)
        GameManager.Instance:StartGame("farm")
        -- Before it refuses, the start may have to read the packs that the update set out to replace, on a thread that
        -- takes as many frames as it needs. The refusal comes in the frame of the mark; a start that went on after it
        -- would be in within these frames.
        local frames = 0
        SceneObject("Clock"):AddComponent(UpdateHelper).OnUpdate:Add(function()
            frames = frames + (UpdateJournal.IsMixed("farm") and 1 or 0)
            if frames == 120 then Application.Quit(5) end
        end))";
    const std::string download = R"(
        local manager = GameDownloaderManager.Instance
        manager.OnDone:Add(function(run) Finish(run.CurrentState == GameDownloader.emState.Completed) end)
        manager:StartDownload("{url}", "farm"))";
    WriteFile(folder / "start.lua", ScriptFor(start, server.Url()));
    WriteFile(folder / "download.lua", ScriptFor(download, server.Url()));
    // Installs version 1 of the game, so that the download below replaces packs rather than adding
    // them.
    ASSERT_TRUE(RunToTheEnd(folder / "start.lua")) << player->Log();

    // The new game pack is in when the picture pack stalls, and the player dies.
    const std::string stalled = "/game/farm/2/AssetBundle/farm/pictures_ab";
    const std::string partial = data + "/AssetBundle/farm/farm/pictures_ab.download";
    server.SetFault(stalled, Fault::StallBody);
    player.emplace(std::vector<std::string>{PlayerPath(), "run", app, "--headless", "--data", data, "--exec",
                                            folder / "download.lua"},
                   folder / "log");
    WaitUntil([&] { return FileExists(partial) && FileSize(partial) > 0; });
    EndPlayer(SIGKILL, 128 + SIGKILL);
    server.SetFault(stalled, Fault::None);

    // The same script that succeeded above now has to fail, and with 5 rather than 3.
    EXPECT_FALSE(RunToTheEnd(folder / "start.lua"));
    EXPECT_EQ(player->ExitStatus(), 5);
    EXPECT_TRUE(Contains(player->Log(), "farm cannot start until its update has finished.")) << player->Log();
    EXPECT_FALSE(Contains(player->Log(), "farm started"));

    // The download has to finish the update before the start may succeed, so the order of these
    // two runs matters.
    EXPECT_TRUE(RunToTheEnd(folder / "download.lua")) << player->Log();
    EXPECT_TRUE(RunToTheEnd(folder / "start.lua")) << player->Log();
    EXPECT_TRUE(Contains(player->Log(), "farm started"));
    ExpectGame("farm", FolderOf(Shipped("farm", "any")));
}
} // namespace
