#pragma once

#include "core/mono_singleton.h"

/// Holds the text actions that a developer's tools may run in the app. It opens no listener, since whoever reached it
/// could run code: the only way in is the player's `--exec`.
class DebugConsoleServer final : public MonoSingleton<DebugConsoleServer>
{
public:
    static void Describe(Registry& types);

    using TextAction = Callback<std::string(std::string text)>;

    /// Only notes what a listener would be set up with.
    void Start(int port, bool forwardLog);

    /// Replaces an earlier action of that key.
    void RegisterAction(TextAction handler, std::string_view key) { actions[key] = std::move(handler); }

    /// The action's answer. Throws `KeyNotFoundError` for an unknown key.
    std::string RunAction(std::string_view key, const std::string& text);

private:
    int port = 0;
    bool forwardLog = false;
    OrderedMap<TextAction> actions;
};
