#pragma once

#include "platform/base/event.h"

/// Puts the debug console where the content's author looks: from then on an error opens it on the log, with the error
/// at the top. It comes once the catalogue has loaded, so that running without a collection service, as authors do, is
/// not taken for a fault, or once a game has been chosen, if that is sooner: a game started from the command line may
/// run its scripts before a slow service has answered.
///
/// A script that runs on, as a loop without end does, is stopped after `LongestScriptCall` with an error at its line,
/// and the game left for the menu.
class EditorConsole
{
public:
    /// Real seconds.
    static constexpr float LongestScriptCall = 5;

    EditorConsole();

private:
    void PlaceWhenReady();
    void LeaveAStoppedGame();

    Subscription untilReady, everyFrame;
};
