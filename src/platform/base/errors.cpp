#include "platform/base/errors.h"

#include "platform/base/files.h"

#include <fmt/core.h>

std::string TraceLine(const std::source_location& place)
{
    // Without the function's signature, which would stand where a script's error shows its file and line.
    return fmt::format("at {}:{}", FileNameOf(place.file_name()), place.line());
}

Error::Error(const std::string& message, std::source_location place) : Error(message, TraceLine(place)) {}

Error::Error(const std::string& message, std::string stackTrace)
    : std::runtime_error(message), stackTrace(std::move(stackTrace))
{}

std::string StackTraceOf(const std::exception& failure)
{
    const auto* error = dynamic_cast<const Error*>(&failure);
    return error ? error->StackTrace() : std::string();
}
