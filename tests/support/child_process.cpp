#include "support/child_process.h"

#include "platform/base/errors.h"
#include "platform/base/files.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

ChildProcess::ChildProcess(std::vector<std::string> command, std::string logPath) : logFile(std::move(logPath))
{
    std::vector<char*> arguments;
    for (std::string& word : command)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const int failure = posix_spawn(&id, arguments.front(), &actions, nullptr, arguments.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failure)
        throw IoError(command.front() + ": cannot be started");
}

ChildProcess::~ChildProcess()
{
    Send(SIGKILL);
    Reap(0);
}

std::string ChildProcess::Log() const
{
    return ReadFile(logFile);
}

void ChildProcess::Send(int signal)
{
    if (!exitStatus)
        kill(id, signal);
}

std::optional<int> ChildProcess::ExitStatus()
{
    Reap(WNOHANG);
    return exitStatus;
}

void ChildProcess::Reap(int options)
{
    if (int status = 0; !exitStatus && waitpid(id, &status, options) == id)
        exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
