#pragma once

#include "platform/base/callback.h"

#include <string>
#include <vector>

/// A button of the debug console. A static method without parameters or result becomes one through its description:
///
///     .Static("HideMainWindow", &HideMainWindow).Mark(DaddyCommandAttribute::Label, "Hide This")
struct DaddyCommandAttribute
{
    static constexpr std::string_view Label = "DaddyCommand";

    /// The commands of all types, in the order described. A marked method that cannot be one is reported and skipped.
    static std::vector<DaddyCommandAttribute> Discover();

    std::string methodName;
    std::string msg; ///< The button's text.
    Callback<void()> CommandInvoker;
};
