#pragma once

#include "packer/recipes.h"

/// Reads every file of the packs that the runtime will parse: each Lua script is compiled, and each scene, template,
/// material, mesh, data asset, clip and skeleton must be JSON. Throws `FormatError` for the first that fails, naming
/// the file, the line and what was expected.
void CheckContent(const std::string& content, const Recipes& games);
