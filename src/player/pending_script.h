#pragma once

#include "platform/base/event.h"

#include <optional>
#include <string>

/// Hands the text of a file to the debug console's "dostring" action, in the frame in which the main app's scripts
/// have started.
class PendingScript
{
public:
    /// Does nothing without a file. Throws `IoError` for one that cannot be read.
    explicit PendingScript(const std::optional<std::string>& file);

private:
    void RunWhenReady();

    std::string text;
    Subscription everyFrame;
};
