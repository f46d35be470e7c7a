// Times a command against a bare window that draws one frame, from start to exit. It is a small program of its own
// because a child's peak memory is never reported as less than its parent's.

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fmt/format.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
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
    if (posix_spawn(&child, command[0], nullptr, nullptr, command, environ) != 0 ||
        wait4(child, &status, 0, &usage) != child || status != 0)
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

    char* const itself[] = {argv[0], nullptr};
    std::vector<Cost> bareRuns, commandRuns;
    for (int run = 0; run < Runs; ++run)
    {
        bareRuns.push_back(Run(itself));
        commandRuns.push_back(Run(argv + 1));
    }

    const Cost bare = Median(bareRuns), command = Median(commandRuns);
    fmt::print("bare window  {:.0f} ms  {:.0f} MB\n", bare.milliseconds, bare.megabytes);
    fmt::print("command      {:.0f} ms  {:.0f} MB\n", command.milliseconds, command.megabytes);
    fmt::print("ratio        {:.2f}\n", command.milliseconds / bare.milliseconds);
}
