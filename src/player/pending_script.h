#pragma once

#include "platform/base/event.h"

#include <optional>
#include <string>

/// Hands the text of a file to the debug console's "dostring" action and then starts a game, in the frame in which the
/// main app's scripts have started.
class PendingScript
{
public:
    /// Does nothing without a file or a game. Throws `IoError` for a file that cannot be read.
    PendingScript(const std::optional<std::string>& file, std::optional<std::string> game);

private:
    void RunWhenReady();

    std::optional<std::string> text, game;
    Subscription everyFrame;
};
