#pragma once

#include <string>
#include <string_view>

/// The standard alphabet, padded with "=", on one line.
std::string ToBase64(std::string_view bytes);

/// White space is passed over. Throws `FormatError`.
std::string FromBase64(std::string_view text);
