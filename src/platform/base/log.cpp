/*
 * Writes log entries to standard error and passes them to the listeners of the one
 * `LogDispatcher`, if there is one. All threads share one sink: an entry is echoed at once and
 * then queued. On the dispatcher's own thread the queue is delivered immediately; entries from
 * other threads wait there until the next delivery.
 */
#include "platform/base/log.h"

#include "platform/base/errors.h"
#include "platform/base/scoped_value.h"

#include <cstdio>
#include <mutex>
#include <thread>

namespace
{
/// Belongs to the process, like standard error itself: a thread may log while no engine runs.
struct Sink
{
    std::mutex mutex;
    LogDispatcher* dispatcher = nullptr;
    std::thread::id mainThread;
    bool echo = true;
    // `Write` reads this only on the main thread, so it needs no lock as long as `Deliver` is
    // called there too.
    bool delivering = false;
    std::vector<LogEntry> undelivered;
};

Sink sink;

/// Without the colour tags that the on-screen consoles draw, which a terminal would only show as they are.
std::string WithoutColours(std::string_view text)
{
    // Only complete colour tags are dropped; any other '<' is kept and the search goes on behind
    // it. "<color=red>a < b</color>" becomes "a < b".
    std::string plain;
    for (std::size_t tag; (tag = text.find('<')) != std::string_view::npos;)
    {
        const std::string_view rest = text.substr(tag);
        const std::size_t end = rest.find('>');
        const bool colour =
            end != std::string_view::npos && (rest.starts_with("<color=") || rest.starts_with("</color>"));
        plain += text.substr(0, tag);
        if (!colour)
            plain += '<';
        text.remove_prefix(tag + (colour ? end + 1 : 1));
    }
    return plain += text;
}

void Echo(const LogEntry& entry)
{
    // Indexed by `LogType`, so the order must follow the enum.
    constexpr const char* Marks[] = {"[E] ", "[A] ", "[W] ", "[I] ", "[X] "};
    std::string line = Marks[static_cast<int>(entry.type)] + WithoutColours(entry.text) + "\n";
    if (entry.type == LogType::Exception && !entry.stackTrace.empty())
        line += entry.stackTrace + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}
} // namespace

void Log::Write(LogEntry entry)
{
    // The lock is held during the echo too, so lines from different threads do not mix.
    std::unique_lock lock(sink.mutex);
    if (sink.echo)
        Echo(entry);

    const bool onMainThread = std::this_thread::get_id() == sink.mainThread;
    // Without a dispatcher nothing is queued. Other threads may still queue during a delivery;
    // their entries wait for the next one.
    if (!sink.dispatcher || (onMainThread && sink.delivering))
        return;

    sink.undelivered.push_back(std::move(entry));
    // `Deliver` takes the same mutex, which is not recursive, so keeping the lock would block this
    // thread for good.
    lock.unlock();
    if (onMainThread)
        sink.dispatcher->Deliver();
}

void Log::Message(std::string_view text, std::source_location place)
{
    Write({LogType::Message, std::string(text), TraceLine(place)});
}

void Log::Warning(std::string_view text, std::source_location place)
{
    Write({LogType::Warning, std::string(text), TraceLine(place)});
}

void Log::Error(std::string_view text, std::source_location place)
{
    Write({LogType::Error, std::string(text), TraceLine(place)});
}

void Log::Exception(const std::exception& failure)
{
    Write({LogType::Exception, failure.what(), StackTraceOf(failure)});
}

void Log::OutsideError(std::string_view text, std::source_location place)
{
    Write({LogType::Error, std::string(text), TraceLine(place), true});
}

void Log::OutsideException(const std::exception& failure)
{
    Write({LogType::Exception, failure.what(), StackTraceOf(failure), true});
}

bool Log::IsFault(const LogEntry& entry)
{
    // A failed assertion does not count as a fault here.
    return (entry.type == LogType::Error || entry.type == LogType::Exception) && !entry.fromOutside;
}

LogDispatcher::LogDispatcher(bool echo)
{
    const std::lock_guard lock(sink.mutex);
    // Throwing before any assignment leaves the dispatcher that is already registered untouched.
    if (sink.dispatcher)
        throw InvalidOperationError("There can be only one engine at a time");
    sink.dispatcher = this;
    sink.mainThread = std::this_thread::get_id();
    sink.echo = echo;
}

LogDispatcher::~LogDispatcher()
{
    const std::lock_guard lock(sink.mutex);
    sink.dispatcher = nullptr;
    sink.echo = true;
    // Entries still waiting never reach a listener.
    sink.undelivered.clear();
}

void LogDispatcher::Deliver()
{
    std::unique_lock lock(sink.mutex);
    // The batch is taken out under the lock and delivered without it, so listeners can log and
    // other threads need not wait for them.
    const std::vector<LogEntry> entries = std::exchange(sink.undelivered, {});
    lock.unlock();

    const ScopedValue delivering(sink.delivering, true);
    for (const LogEntry& entry : entries)
        Notify(OnEntry, entry);
}
