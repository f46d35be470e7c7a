#pragma once

#include <optional>
#include <utility>

/// Stops the scripts that do not come back: once the process is asked to end, each that runs on past what a frame's
/// work of a script could take, and, when a limit is set, each call from the runtime into an environment that runs for
/// longer than that. A stopped script fails with an error at its file and line, and so does what it comes back to, so
/// that a script catching the error goes no further either. A limit slows scripts down (about 1.5 times for plain Lua
/// loops), so only the editor sets one.
class ScriptWatch
{
public:
    /// On the main thread, and safe in a signal handler that interrupts it.
    static void Interrupt();

    /// Lets scripts run again after `Interrupt`.
    static void Resume();

    /// Real seconds; none by default.
    std::optional<float> longestCall;

    /// Whether a call has overrun `longestCall` since the last time this was asked.
    bool TakeOverrun() { return std::exchange(overran, false); }

private:
    friend class Interpreter;

    bool overran = false;
};
