// Times the author's loop: an edit of a small game until the game shows it. In the editor the author edits, goes back
// to the menu and starts the game again, in one run of the player; `love .` is started anew for each edit of a game of
// the same size (a script, a picture, a sound, five sprites), and counts until its first frame is on the screen.
//
//     edit_loop FERNGROVE CONTENT
//
// Needs a display. The player's times come from a script that it runs; a run of `love` is timed from its start until it
// says that its first frame was shown.

#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace
{
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int Visits = 15;
constexpr char Game[] = "fireflies";

void Write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file)
{
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

[[noreturn]] void Fail(const std::string& reason)
{
    fmt::print(stderr, "edit_loop: {}\n", reason);
    std::exit(1);
}

/// Runs the command to its end, with its standard output and error in `log`.
int Run(const std::vector<std::string>& command, const fs::path& log)
{
    const std::string line = [&] {
        std::string joined;
        for (const std::string& part : command)
            joined += fmt::format("'{}' ", part);
        return joined;
    }();
    return std::system(fmt::format("{} > '{}' 2>&1", line, log.string()).c_str());
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values[values.size() / 2];
}

// The main app's scripts run this once they have started: each visit edits the game's script, starts the game as a
// card of the menu does, and notes the time until a frame of its scene has been drawn; then back to the menu.
constexpr char Loop[] = R"lua(
local script = CONTENT .. "/Assets/Game/fireflies/LuaScripts/GameMain.lua.txt"
local original = io.open(script):read("a")
local runner = SceneObject("EditLoop"):AddComponent(Coroutine_Runner)
runner.sceneObject:SurviveSceneLoads()

local function later(condition, action)
    local function check()
        if condition() then action() else runner:YieldAndCallback(nil, check) end
    end
    runner:YieldAndCallback(nil, check)
end
local scene = ""
Scenes.OnSceneLoaded:Add(function(loaded) scene = loaded.name end)
local function inGame() return scene == "fireflies_Meadow" end
local function inMenu() return scene == "MainApp_MainScene" end

local visit = 0
local function nextVisit()
    visit = visit + 1
    if visit > VISITS then
        io.open(script, "w"):write(original):close()
        Application.Quit(0)
        return
    end
    io.open(script, "w"):write(original .. "\nGameMain.edit = " .. visit .. "\n"):close()
    local started = Time.realtimeSinceStartup
    GameManager.Instance:StartGame("fireflies")
    later(inGame, function()
        -- This frame draws the game's scene; it is on the screen when the next one begins.
        runner:YieldAndCallback(nil, function()
            print(("edit on screen after %.1f ms"):format((Time.realtimeSinceStartup - started) * 1000))
            LunetManager.Instance:SafeDoString("assert(GameMain.edit == " .. visit .. ", 'the edit did not show')")
            GameManager.Instance:QuitGame()
            later(inMenu, nextVisit)
        end)
    end)
end
later(inMenu, nextVisit)
)lua";

std::vector<double> EditorTimes(const fs::path& ferngrove, const fs::path& content, const fs::path& work)
{
    const fs::path copy = work / "content";
    fs::copy(content, copy, fs::copy_options::recursive);
    if (Run({ferngrove, "pack", copy, work / "dist", "--editor", work / "editor"}, work / "pack.log") != 0)
        Fail("the content does not pack: " + Read(work / "pack.log"));

    Write(work / "loop.lua", fmt::format("CONTENT, VISITS = '{}', {}\n{}", copy.string(), Visits, Loop));
    const fs::path log = work / "editor.log";
    if (Run({ferngrove, "run", work / "editor", "--editor", copy, "--data", work / "data", "--exec", work / "loop.lua"},
            log) != 0)
        Fail("the player failed: " + Read(log));
    if (Read(log).find("lunet exception") != std::string::npos)
        Fail("a script failed: " + Read(log));

    std::vector<double> times;
    std::istringstream lines(Read(log));
    for (std::string line; std::getline(lines, line);)
        if (const auto at = line.find("edit on screen after "); at != std::string::npos)
            times.push_back(std::stod(line.substr(at + 21)));
    if (times.size() != Visits)
        Fail("the player timed " + std::to_string(times.size()) + " visits: " + Read(log));
    times.erase(times.begin()); // The first start of a game installs it.
    return times;
}

constexpr char LoveConf[] = R"lua(
function love.conf(t)
    t.window.title = "fireflies"
    t.window.width, t.window.height = 1363, 768
end
)lua";

constexpr char LoveMain[] = R"lua(
local picture, tap, frames = nil, nil, 0
local places = { { 300, 200 }, { 500, 420 }, { 700, 260 }, { 900, 500 }, { 1100, 300 } }

function love.load()
    picture = love.graphics.newImage("Firefly.png")
    tap = love.audio.newSource("Tap.wav", "static")
end

function love.draw()
    for _, place in ipairs(places) do love.graphics.draw(picture, place[1], place[2]) end
end

-- Each frame updates, draws and then shows what it drew: the second update comes after the first frame was shown.
function love.update()
    frames = frames + 1
    if frames == 2 then
        io.stdout:write("shown\n")
        io.stdout:flush()
        love.event.quit()
    end
end
)lua";

/// From the start of `love` until it says that its first frame was shown.
double LoveTime(const fs::path& game)
{
    int out[2];
    if (pipe(out) != 0)
        Fail("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0); // What it says of sound.
    const std::string folder = game.string();
    char love[] = "love";
    char* const command[] = {love, const_cast<char*>(folder.c_str()), nullptr};

    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (posix_spawnp(&child, "love", &actions, nullptr, command, environ) != 0)
        Fail("love cannot be started; it is a package of tests and benchmarks");
    close(out[1]);
    std::string said;
    char buffer[256];
    for (ssize_t count; said.find("shown\n") == std::string::npos && (count = read(out[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(count));
    const std::chrono::duration<double, std::milli> time = Clock::now() - start;
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    if (said.find("shown\n") == std::string::npos)
        Fail("love showed nothing");
    return time.count();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        Fail("FERNGROVE CONTENT expected");
    const fs::path ferngrove = fs::absolute(argv[1]), content = fs::absolute(argv[2]);
    char pattern[] = "/tmp/edit-loop-XXXXXX";
    if (!mkdtemp(pattern))
        Fail("no temporary folder");
    const fs::path work = pattern;

    const fs::path loveGame = work / "love";
    Write(loveGame / "conf.lua", LoveConf);
    Write(loveGame / "main.lua", LoveMain);
    fs::copy_file(content / "Assets/Game" / Game / "Firefly.png", loveGame / "Firefly.png");
    fs::copy_file(content / "Assets/TQLibraryVessaContainerCore/Audio/Tap.wav", loveGame / "Tap.wav");

    // Half of the runs of `love` before the player's, half after.
    std::vector<double> love;
    for (int run = 0; run < Visits / 2; ++run)
        love.push_back(LoveTime(loveGame));
    const std::vector<double> editor = EditorTimes(ferngrove, content, work);
    for (int run = Visits / 2; run < Visits; ++run)
        love.push_back(LoveTime(loveGame));
    fs::remove_all(work);

    const auto range = [](const std::vector<double>& times) {
        const auto [low, high] = std::ranges::minmax(times);
        return fmt::format("{:.0f} ms (from {:.0f} to {:.0f})", Median(times), low, high);
    };
    fmt::print("love .            {}\n", range(love));
    fmt::print("editor, an edit   {}\n", range(editor));
    fmt::print("ratio             {:.2f}\n", Median(editor) / Median(love));
}
