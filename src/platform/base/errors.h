#pragma once

#include <source_location>
#include <stdexcept>
#include <string>
#include <typeinfo>

/// A place in our own code, as one line of a stack trace.
std::string TraceLine(const std::source_location& place);

/// The base of every failure that Ferngrove raises.
class Error : public std::runtime_error
{
public:
    explicit Error(const std::string& message, std::source_location place = std::source_location::current());
    Error(const std::string& message, std::string stackTrace);

    const std::string& StackTrace() const { return stackTrace; }

private:
    std::string stackTrace;
};

/// Empty for an exception that is not an `Error`.
std::string StackTraceOf(const std::exception& failure);

/// Something was reached through a null handle, or was used after its destruction.
struct NullReferenceError : Error
{
    using Error::Error;

    /// The type that a null handle was to give, when that is what failed.
    const std::type_info* expected = nullptr;
};

/// A value that the callee cannot work with.
struct ArgumentError : Error
{
    using Error::Error;
};

/// An index, a range or a result outside its bounds.
struct RangeError : Error
{
    using Error::Error;
};

struct KeyNotFoundError : Error
{
    using Error::Error;
};

/// A value of another type than the one that is needed.
struct TypeError : Error
{
    using Error::Error;
};

/// A call that the object's present state does not allow.
struct InvalidOperationError : Error
{
    using Error::Error;
};

/// Text or a file that does not follow its format.
struct FormatError : Error
{
    using Error::Error;
};

struct IoError : Error
{
    using Error::Error;
};
