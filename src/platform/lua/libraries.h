#pragma once

struct lua_State;

/// Opens Lua's own libraries, without what lets a script crash or end the process. `print` writes to the log, and
/// `require` asks the environment's loaders.
void OpenLibraries(lua_State* L);
