/*
 * Reads the command line and carries out one of three commands: playing an app, packing content,
 * or printing the script reference. Each Add function declares a command's options and leaves a
 * callback, and CLI11 runs the callback of the chosen command inside `app.parse`. The options are
 * therefore held in main, where they outlive the Add functions that bind to them. Errors leave the
 * callbacks as exceptions, which main turns into exit codes.
 */
#include "packer/content_check.h"
#include "packer/packer.h"
#include "platform/base/errors.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "platform/lua/script_reference.h"
#include "platform/reflect/registry.h"
#include "player/all_types.h"
#include "player/player.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace
{
constexpr int CannotStart = 1;
constexpr int WrongCommandLine = 2;
constexpr int LongestScreenSide = 8192;

// An empty XDG_DATA_HOME counts as unset. With HOME=/h the answer is /h/.local/share/ferngrove;
// without HOME the path starts at the current folder.
std::string DefaultDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data)
        return std::string(data) + "/ferngrove";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/.local/share/ferngrove";
}

/// Absolute, and without a "/" at its end.
std::string FullPath(const std::string& folder)
{
    // Appending an empty part makes the path end in "/" whether or not the user typed one, and
    // parent_path then removes it. In /w, "a/../b" goes through "/w/a/../b/" and "/w/b/" to
    // "/w/b". Links are not resolved, as the ".." is taken out by text alone.
    return (std::filesystem::absolute(folder) / "").lexically_normal().parent_path();
}

void ReadScreenSize(const std::string& text, EngineOptions& options)
{
    const std::vector<std::string> sides = Split(text, "x");
    // A side that is not a number becomes 0, which the range check below refuses.
    options.screenWidth = TryParseInt(sides.front()).value_or(0);
    options.screenHeight = TryParseInt(sides.back()).value_or(0);

    const auto [shorter, longer] = std::minmax(options.screenWidth, options.screenHeight);
    // The count has to be checked as well: "800" alone is both first and last part and would pass
    // as 800x800, and "800x5x600" would pass as 800x600. The error is one of CLI11's own, so main
    // reports it as a wrong command line.
    if (sides.size() != 2 || shorter < 1 || longer > LongestScreenSide)
        throw CLI::ValidationError("--size", fmt::format("WxH expected, each from 1 to {}", LongestScreenSide));
}

std::string CheckGameName(const std::string& name)
{
    // Refusing "/" keeps the name to a single folder, so "a/b" does not pass.
    return IsSafeName(name) && !Contains(name, "/") ? "" : "the name of a game's folder expected";
}

void AddRunCommand(CLI::App& app, PlayerOptions& options, int& status)
{
    EngineOptions& engine = options.engine;
    // Set before the options are declared, because capture_default_str copies the value of that
    // moment into the help text.
    engine.dataFolder = DefaultDataFolder();
    engine.headless = false;

    CLI::App& run = *app.add_subcommand("run", "Run a built app");
    run.add_option("APP", engine.appFolder, "The app folder that `pack` wrote")->required();
    run.add_option("--data", engine.dataFolder, "The writable data folder")->type_name("DIR")->capture_default_str();
    run.add_option_function<std::string>(
           "--size", [&](const std::string& text) { ReadScreenSize(text, engine); }, "Screen size (1363x768)")
        ->type_name("WxH");
    run.add_flag("--headless", engine.headless, "No window or sound; frames follow each other without waiting");
    // RunPlayer compares this with its frame counter before each step, so 0 quits without running
    // a frame.
    run.add_option("--frames", options.frames, "Quit after N frames")->type_name("N")->check(CLI::Range(0, INT_MAX));
    run.add_option("--screenshot", options.screenshot, "Write the last frame as PNG")->type_name("FILE");
    run.add_option("--exec", options.execFile, "Run a Lua file once the main app has started")->type_name("FILE");
    run.add_option("--service", options.service, "Base URL of the collection service")->type_name("URL");
    run.add_option("--java", options.javaClassPath, "Talk to the Java side in these classes")->type_name("CLASSPATH");
    run.add_flag("--verbose", engine.verbose, "Log every script error as it is raised");
    run.add_option(
           "--editor", options.editedContent,
           "Run APP, which `pack --editor` wrote from this content folder, as in the editor: each game is packed "
           "again as it starts, and errors show on screen")
        ->type_name("CONTENT");
    run.add_option("--game", options.game, "Start this game once the main app has started")
        ->type_name("NAME")
        ->check(CLI::Validator(&CheckGameName, ""));

    run.callback([&] {
        // Giving --editor is all that turns editor mode on, and RunPlayer relies on the two going
        // together.
        engine.isEditor = options.editedContent.has_value();
        if (options.editedContent)
            options.editedContent = FullPath(*options.editedContent);
        // Paths are made absolute here, after parsing, so that a default and a typed folder are
        // treated alike.
        engine.appFolder = FullPath(engine.appFolder);
        engine.dataFolder = FullPath(engine.dataFolder);
        status = RunPlayer(options);
    });
}

/// A folder of its own below the system's temporary folder, removed with everything in it.
struct ScratchFolder
{
    ScratchFolder() : path(Made((std::filesystem::temp_directory_path() / "ferngrove-XXXXXX").string())) {}
    ~ScratchFolder() { std::filesystem::remove_all(path); }

    // mkdtemp needs the six X at the end and writes the chosen name over them, so the pattern is
    // taken by value and the changed copy is the answer. It is static because it runs while `path`
    // is still being initialised.
    static std::string Made(std::string pattern)
    {
        if (!mkdtemp(pattern.data()))
            throw IoError(fmt::format("{}: {}", pattern, std::strerror(errno)));
        return pattern;
    }

    const std::string path;
};

struct PackOptions
{
    std::string content, out;
    // Without a value, only OUT is written.
    std::optional<std::string> editorApp;
};

void AddPackCommand(CLI::App& app, PackOptions& options)
{
    CLI::App& pack = *app.add_subcommand("pack", "Build an app and its server tree from content");
    pack.add_option("CONTENT", options.content, "The folder with packs.json")->required();
    pack.add_option("OUT", options.out, "The folder that gets app/ and server/")->required();
    pack.add_option("--editor", options.editorApp,
                    "Also write the app that `run --editor` plays, from the same packs, even when a file is wrong")
        ->type_name("APP");

    pack.callback([&] {
        const std::string content = FullPath(options.content);
        // Declared before the engine and so destroyed after it: the engine's folders are there for
        // as long as it lives.
        const ScratchFolder scratch;
        Engine engine({.appFolder = scratch.path, .dataFolder = scratch.path + "/data"}, DescribeAllTypes);
        // Passed to both packing calls, so that the app and the editor's app come from the same
        // packs.
        BuiltPacks built;
        // Comes first, so the editor's app is already written if the checks or the packing below
        // throw.
        if (options.editorApp) // The runtime shows the faults of the files to the author.
            PackForEditor(content, FullPath(*options.editorApp), &built);
        // Warnings go to the error stream, which keeps the standard output to the lines of
        // PackContent.
        for (const std::string& warning : CheckContent(content, ReadRecipes(content))) // Before OUT is written.
            fmt::print(stderr, "warning: {}\n", warning);
        for (const std::string& line : PackContent(content, FullPath(options.out), &built))
            fmt::print("{}\n", line);
    });
}
void AddReferenceCommand(CLI::App& app, std::string& sources)
{
    CLI::App& reference = *app.add_subcommand("reference", "Print what scripts see of every type, as Markdown");
    reference.add_option("SOURCES", sources, "The src folder, whose headers give the types their comments")
        ->required()
        ->check(CLI::ExistingDirectory);

    reference.callback([&] {
        // No engine is started for this command; the store has to be there before the registry is
        // asked for, and lasts until the text is printed.
        StateStore states;
        DescribeAllTypes(State<Registry>());
        fmt::print("{}", ScriptReference(State<Registry>(), ReadTypeComments(sources)));
    });
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app("Ferngrove: the runtime of a children's game app", "ferngrove");
    app.set_version_flag("--version", "ferngrove " FERNGROVE_VERSION);
    app.require_subcommand(1);

    // Set only by the run command. The others leave it at 0 and report failure by throwing.
    int status = 0;
    PlayerOptions player;
    AddRunCommand(app, player, status);
    PackOptions pack;
    AddPackCommand(app, pack);
    std::string sources;
    AddReferenceCommand(app, sources);

    try
    {
        // The chosen command runs to its end in here, so its exceptions arrive below together with
        // those of parsing.
        app.parse(argc, argv);
        return status;
    }
    catch (const CLI::ParseError& failure)
    {
        // Has to be caught before std::exception, from which it derives. CLI11 also ends --help
        // and --version by throwing, and `exit` prints their text and answers 0; any other code
        // becomes 2.
        return app.exit(failure) == 0 ? 0 : WrongCommandLine;
    }
    catch (const std::exception& failure)
    {
        fmt::print(stderr, "ferngrove: {}\n", failure.what());
        return CannotStart;
    }
}
