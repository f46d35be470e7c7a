#pragma once

#include <string_view>

/// Compiles a script without running it, in a state of its own, so that no engine is needed. Throws `FormatError`
/// with Lua's message, which begins with `chunkName` and the line.
void CheckLuaSyntax(std::string_view text, std::string_view chunkName);
