#pragma once

#include "platform/scene/engine.h"

struct PlayerOptions
{
    EngineOptions engine;
    std::optional<int> frames;                ///< Quit after this many.
    std::string screenshot;                   ///< The PNG file that gets the last frame; empty for none.
    std::optional<std::string> execFile;      ///< A script to run once the main app's have started.
    std::optional<std::string> service;       ///< The base URL of the collection service, whatever the settings say.
    std::optional<std::string> javaClassPath; ///< Of a real Java side.
};

/// Runs the app from its built-in scene "Launch" until it quits, and answers the exit status.
/// Throws, with a one-line reason, when the app cannot start.
int RunPlayer(const PlayerOptions& options);
