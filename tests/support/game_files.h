#pragma once

#include <string>

/// Copies the files of a sample game among the running engine's built-in resources, and has paths in "the current
/// game's folder" lead there: a game's shaders and pictures without packing and booting the app.
void UseFilesOfSampleGame(const std::string& game);
