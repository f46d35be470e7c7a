#pragma once

#include "platform/ui/text_layout.h"

/// The letters of a text that is formatted with `<b>`, `<size=20>` and `<color=red>` or `<color=#ff0000>`, each up to
/// its closing mark. A mark that is not understood, or has no partner, is shown as the text it is.
std::vector<Letter> MarkedLetters(std::string_view text, const TextStyle& plain);
