#pragma once

#include <optional>
#include <string>
#include <vector>

/// A program that runs beside the test, with its standard error in a file. It is killed if it is still running when
/// this ends.
class ChildProcess
{
public:
    ChildProcess(std::vector<std::string> command, std::string logFile);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;

    /// What it has written to standard error so far.
    std::string Log() const;

    void Send(int signal);

    /// Nothing while it runs. As in a shell, a signal that ended it counts as 128 plus its number.
    std::optional<int> ExitStatus();

private:
    void Reap(int options);

    std::string logFile;
    int id = 0;
    std::optional<int> exitStatus;
};
