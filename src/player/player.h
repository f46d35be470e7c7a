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
    std::optional<std::string>
        editedContent;               ///< Run as in the editor; its games are packed into the app as they start.
    std::optional<std::string> game; ///< Started as soon as the main app's scripts have.
};

/// Runs the app from its built-in scene "Launch" until it quits, and answers the exit status. In the editor the debug
/// console is at hand (`EditorConsole`). Throws, with a one-line reason, when the app cannot
/// start, or when the edited content's "packs.json" or catalogue does not read.
int RunPlayer(const PlayerOptions& options);
