#pragma once

#include "shell/scripting/lua_host.h"

/// The host of the main app's scripts. It logs no error of the texts that it runs by itself; `--verbose` shows them.
class LunetManagerMain final : public MonoSingleton<LunetManagerMain, LuaHost>
{
public:
    static void Describe(Registry& types);

    LunetManagerMain() : MonoSingleton(&CustomLoader, false) {}

    static std::optional<std::string> CustomLoader(std::string& path);

    void SafeDoString(std::string_view text, bool isLoggingError) { Run(text, isLoggingError); }

private:
    void Init() override;
};
