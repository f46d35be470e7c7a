#pragma once

#include "packer/recipes.h"

/// Reads the files of every pack, and the built-in resources, as the runtime will: each Lua script is compiled, and
/// each scene, template, material, mesh, data asset, clip and skeleton is loaded through the descriptions of its types,
/// together with every asset that it names. What a file names must be in its own pack, in one that the pack depends on,
/// or among the built-in resources. The catalogue must read as one, list at least one game and offer only the games of
/// "packs.json". Throws `FormatError` for the first fault, naming the file, the place and what was expected.
///
/// Answers a warning for each mistake that the runtime would take in silence, naming the file: a scripted object's
/// script that is empty or returns no class, a game that the catalogue does not list, and a listed game without its
/// menu icon.
///
/// Needs a running engine, whose loaded assets it leaves as they were.
std::vector<std::string> CheckContent(const std::string& content, const Recipes& games);
