#include "platform/base/files.h"
#include "platform/base/text.h"
#include "support/app_test.h"
#include "support/child_process.h"
#include "support/noise.h"
#include "support/test_release.h"

#include <csignal>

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
        AddPack("plain", 1), AddPack("packed", 2), AddPack("gone", 3);
        PackApp();
        WriteTree(app, ReadTree(options.appFolder));

        games["mainapp"].version = 2;
        games["mainapp"].packs.Erase("gone");
        AddContent("Assets/MainApp/LuaScripts/News.lua.txt", "-- new in this version");
        AddPack("plain", 4), AddPack("packed", 5), AddPack("added", 6);
        PackApp();
        server.ServeFolder(ServerFolder());
    }

    void AddPack(const std::string& name, unsigned seed)
    {
        AddContent("Assets/" + name + "/data.bytes", Noise(20'000, seed));
        games["mainapp"].packs[name] = {.assets = {"Assets/" + name}, .native = true, .compress = name == "packed"};
    }

    ChildProcess& StartPlayer(std::string_view step = "Max", int progress = 0)
    {
        WriteFile(folder / "update.lua", fmt::format(UpdateScript, fmt::arg("url", server.Url()),
                                                     fmt::arg("step", step), fmt::arg("progress", progress)));
        return player.emplace(std::vector<std::string>{PlayerPath(), "run", app, "--headless", "--data", data, "--exec",
                                                       folder / "update.lua"},
                              folder / "log");
    }

    void WaitUntil(const std::function<bool()>& reached)
    {
        StepUntil([&] { return reached() || player->ExitStatus(); });
        ASSERT_TRUE(reached()) << player->Log();
    }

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

        EXPECT_EQ(ListFolders(data + "/AssetBundle"), std::vector<std::string>{"mainapp"});
        const std::string installed = data + "/AssetBundle/mainapp", expected = FolderOf(Shipped("mainapp", "any"));
        EXPECT_EQ(ListFilesRecursively(installed), ListFilesRecursively(expected));
        EXPECT_TRUE(ReadTree(installed) == ReadTree(expected));
        RemoveFolder(data);
    }

    const std::string app = folder / "first", data = folder / "device";
    TestServer server;
    std::optional<ChildProcess> player;
};

TEST_F(KilledUpdate, BetweenItsStepsIsFinishedByTheNextRun)
{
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
        WaitUntil([&] { return Contains(player->Log(), "hanging"); });
        EndPlayer(SIGKILL, 128 + SIGKILL);
        ExpectRecovery();
    }
}

TEST_F(KilledUpdate, InTheMiddleOfAFileIsFinishedByTheNextRun)
{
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
        WaitUntil([&] { return FileExists(partial) && FileSize(partial) > 0; });
        EndPlayer(signal, signal == SIGKILL ? 128 + SIGKILL : 0);

        server.SetFault(path, Fault::None);
        ExpectRecovery();
    }
}
} // namespace
