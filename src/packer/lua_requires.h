#pragma once

#include <string>
#include <string_view>
#include <vector>

/// A call of `require` whose argument is a string written out, as in `require("a.b")`, `require "a.b"` or
/// `require [[a.b]]`.
struct LiteralRequire
{
    std::string module;
    int line = 0; ///< From 1.
};

/// The literal requires of a script, in their order. A name that is computed, or written with escapes, cannot be known
/// before the script runs and is left out, as are calls in comments and strings and members named `require`. Expects a
/// script that compiles; of one that does not, it answers what it could read.
std::vector<LiteralRequire> LiteralRequires(std::string_view script);

/// Whether the script's own chunk, outside every function and block, ends with a `return` of a value, as a scripted
/// object's class script must. Expects a script that compiles.
bool ReturnsAValue(std::string_view script);

/// Whether it holds nothing but white space and comments.
bool IsBlankScript(std::string_view script);
