// Times a command from start to exit against a bare window that draws one frame or, after "--against", against another
// command; two commands are each run once unmeasured first, so that both meet their data folders as a later start does.
// It is a small program of its own because a child's peak memory is never reported as less than its parent's.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

namespace
{
constexpr int Runs = 21;

int ShowBareWindow()
{
    SDL_Init(SDL_INIT_VIDEO);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 1363, 768, SDL_WINDOW_OPENGL);
    if (!SDL_GL_CreateContext(window))
    {
        fmt::print(stderr, "{}\n", SDL_GetError());
        return 1;
    }

    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_Quit();
    return 0;
}

struct Cost
{
    double milliseconds, megabytes;
};

Cost Run(char* const* command)
{
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    int status = 0;
    rusage usage{};
    // What the command says would only slow it down by the terminal's speed.
    posix_spawn_file_actions_t quiet{};
    posix_spawn_file_actions_init(&quiet);
    for (int output : {STDOUT_FILENO, STDERR_FILENO})
        posix_spawn_file_actions_addopen(&quiet, output, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawn(&child, command[0], &quiet, nullptr, command, environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (spawned != 0 || wait4(child, &status, 0, &usage) != child || status != 0)
    {
        fmt::print(stderr, "{} failed\n", command[0]);
        std::exit(1);
    }

    const std::chrono::duration<double, std::milli> time = std::chrono::steady_clock::now() - start;
    return {time.count(), static_cast<double>(usage.ru_maxrss) / 1024};
}

Cost Median(std::vector<Cost> runs)
{
    std::ranges::sort(runs, {}, &Cost::milliseconds);
    return runs[runs.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc == 1)
        return ShowBareWindow();

    char* itself[] = {argv[0], nullptr};
    char** const command = argv + 1;
    char** baseline = itself;
    const char* baselineName = "bare window";
    if (char** against = std::find(argv + 1, argv + argc, std::string_view("--against")); against != argv + argc)
    {
        *against = nullptr;
        baseline = against + 1;
        baselineName = "against";
        Run(command);
        Run(baseline);
    }

    std::vector<Cost> baselineRuns, commandRuns;
    for (int run = 0; run < Runs; ++run)
    {
        baselineRuns.push_back(Run(baseline));
        commandRuns.push_back(Run(command));
    }

    const Cost bare = Median(baselineRuns), measured = Median(commandRuns);
    fmt::print("{:<12} {:.0f} ms  {:.0f} MB\n", baselineName, bare.milliseconds, bare.megabytes);
    fmt::print("command      {:.0f} ms  {:.0f} MB\n", measured.milliseconds, measured.megabytes);
    fmt::print("ratio        {:.2f}\n", measured.milliseconds / bare.milliseconds);
}
