#pragma once

#include "platform/base/log.h"
#include "platform/base/text.h"

/// Runs `action`; a failure is logged as an error with its message, after `subject` when there is one.
/// Answers whether it ran to its end.
template <class Action>
bool Reported(std::string_view subject, Action&& action)
{
    try
    {
        action();
        return true;
    }
    catch (const std::exception& failure)
    {
        Log::Error(subject.empty() ? failure.what() : fmt::format("{}: {}", subject, failure.what()));
        return false;
    }
}
