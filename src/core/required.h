#pragma once

#include "platform/base/errors.h"

#include <optional>

/// For the few text and list arguments where a script's `nil` is a mistake rather than an empty value.
template <class T>
const T& Required(const std::optional<T>& argument, const std::string& name)
{
    if (!argument)
        throw NullReferenceError(name + " is missing");
    return *argument;
}
