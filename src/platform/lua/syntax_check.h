#pragma once

#include <string>
#include <string_view>

/// Compiles a script without running it, in a state of its own, so that no engine is needed. Throws `FormatError`
/// with Lua's message, which begins with `chunkName` and the line.
void CheckLuaSyntax(std::string_view text, std::string_view chunkName);

/// The message for a script whose tables, functions, blocks or brackets nest deeper than Lua can read.
std::string NestedTooDeeply(std::string_view chunkName);
