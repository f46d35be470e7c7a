#pragma once

#include "platform/scene/component.h"

/// Stands in the first scene and starts the app: it waits for the main app's packs and instantiates the launch
/// template, whose scripted objects take over. Without that template the app quits with status 1.
class GameLaunch final : public Component
{
public:
    static void Describe(Registry& types);

    /// The debug console's action that runs a text in the main app's environment.
    static constexpr char DoStringAction[] = "dostring";

    /// What that action answers once the text has run, even into a script error.
    static constexpr char Done[] = "DONE";

private:
    void OnFirstFrame() override { StartRoutine(Launch()); }
    Routine Launch();
};
