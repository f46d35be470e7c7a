#pragma once

#include <string_view>

struct lua_State;

/// Opens Lua's own libraries, without what lets a script crash or end the process. `print` writes to the log, and
/// `require` asks the environment's loaders.
void OpenLibraries(lua_State* L);

/// Whether `require` answers the module with one of those libraries, such as "utf8", before any loader is asked.
bool IsOwnLibrary(std::string_view module);
