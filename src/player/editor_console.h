#pragma once

#include "platform/base/event.h"

/// Puts the debug console where the content's author looks: it opens on the log at the first error. It comes once the
/// catalogue has loaded, so that running without a collection service, as authors do, is not taken for a fault, or
/// once a game has been chosen, if that is sooner: a game started from the command line may run its scripts before a
/// slow service has answered.
class EditorConsole
{
public:
    EditorConsole();

private:
    void PlaceWhenReady();

    Subscription everyFrame;
};
