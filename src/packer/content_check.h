#pragma once

#include "packer/recipes.h"

/// Reads the files of every pack as the runtime will: each Lua script is compiled, and each scene, template, material,
/// mesh, data asset, clip and skeleton is loaded through the descriptions of its types, together with every asset that
/// it names. What a file names must be in its own pack, in one that the pack depends on, or among the built-in
/// resources. The catalogue must read as one and offer only the games of "packs.json". Throws `FormatError` for the
/// first fault, naming the file, the place and what was expected.
///
/// Needs a running engine, whose loaded assets it leaves as they were.
void CheckContent(const std::string& content, const Recipes& games);
