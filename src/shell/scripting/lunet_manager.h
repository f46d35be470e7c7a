#pragma once

#include "shell/scripting/lua_host.h"

/// The host of the current sub-game's scripts, whose environment is replaced at every start of a game. Made before any
/// game was started, it runs the one that the settings name.
class LunetManager final : public MonoSingleton<LunetManager, LuaHost>
{
public:
    static void Describe(Registry& types);

    LunetManager() : MonoSingleton(&FindScript, true) {}

    /// The module loader of the host's environments, as scripts call it.
    static std::optional<std::string> CustomLoader(std::string& path);

    /// Where a game's host looks for a module while scripts have left its folders as they were.
    static std::vector<ModulePath> ModulePathsIn(std::string_view game, std::string_view module);

    /// Disposes the environment, and starts the current game in a new one once its packs have launched.
    Routine RestartGame();

    /// An error is logged.
    void SafeDoString(std::string_view text) { Run(text, true); }

private:
    static std::optional<std::string> FindScript(std::string& path, std::vector<std::string>& tried);

    void Init() override;
};
