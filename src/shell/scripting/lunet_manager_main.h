#pragma once

#include "shell/scripting/lua_host.h"

/// The host of the main app's scripts. It logs no error of the texts that it runs by itself; `--verbose` shows them.
class LunetManagerMain final : public MonoSingleton<LunetManagerMain, LuaHost>
{
public:
    static void Describe(Registry& types);

    LunetManagerMain() : MonoSingleton(&FindScript, false) {}

    /// The module loader of the host's environments, as scripts call it.
    static std::optional<std::string> CustomLoader(std::string& path);

    /// Where the host looks for a module while scripts have left its folders as they were.
    static std::vector<ModulePath> ModulePathsOf(std::string_view module);

    void SafeDoString(std::string_view text, bool isLoggingError) { Run(text, isLoggingError); }

private:
    static std::optional<std::string> FindScript(std::string& path, std::vector<std::string>& tried);

    void Init() override;
};
