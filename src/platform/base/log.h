#pragma once

#include "platform/base/event.h"

#include <exception>
#include <source_location>
#include <string>
#include <string_view>

enum class LogType
{
    Error,
    Assertion,
    Warning,
    Message,
    Exception,
};

struct LogEntry
{
    LogType type = LogType::Message;
    std::string text;
    std::string stackTrace;
    /// The cause lies outside the app and its content, as with a service that does not answer: the log keeps it, and
    /// no console opens for it.
    bool fromOutside = false;
};

/// The log. Any thread may write to it; a text is taken as it is, never as a format.
namespace Log
{
void Write(LogEntry entry);
void Message(std::string_view text, std::source_location place = std::source_location::current());
void Warning(std::string_view text, std::source_location place = std::source_location::current());
void Error(std::string_view text, std::source_location place = std::source_location::current());
void Exception(const std::exception& failure);
/// An error of the world outside: see `LogEntry::fromOutside`.
void OutsideError(std::string_view text, std::source_location place = std::source_location::current());
void OutsideException(const std::exception& failure);
/// Whether the entry calls for a console: an error or exception of the app or its content.
bool IsFault(const LogEntry& entry);
} // namespace Log

/// Hands the log's entries to listeners, on the thread that made it. The engine owns the one there is.
class LogDispatcher
{
public:
    /// `echo` also writes every entry to standard error.
    explicit LogDispatcher(bool echo);
    ~LogDispatcher();
    LogDispatcher(const LogDispatcher&) = delete;

    /// Delivers what other threads have logged. What a listener logs is only echoed, so listeners cannot recurse.
    void Deliver();

    Event<void(const LogEntry&)> OnEntry;
};

/// Runs `action`; a failure is logged instead of passed on. Answers whether it ran to its end.
template <class Action>
bool Guarded(Action&& action)
{
    try
    {
        action();
        return true;
    }
    catch (const std::exception& failure)
    {
        Log::Exception(failure);
        return false;
    }
}

/// Raises a notice whose listeners are strangers to each other: one that fails is logged and the others still run.
template <class... Parameters, class... Arguments>
void Notify(const Event<void(Parameters...)>& event, const Arguments&... arguments)
{
    event.ForEachHandler([&](const auto& handler) { Guarded([&] { handler(arguments...); }); });
}
