#pragma once

#include <fmt/core.h>

#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// Text is UTF-8, and numbers are read and written with "." whatever the locale.

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view text);
std::string_view Trim(std::string_view text);
bool Contains(std::string_view text, std::string_view part);

/// Only ASCII letters change.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement);

/// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);

/// Takes the first character off `text`, which must not be empty. A byte that is not UTF-8 gives U+FFFD.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);

/// With U+FFFD in place of every byte that is not UTF-8.
std::string ValidUtf8(std::string_view text);

/// Blanks around the number and a leading "+" are allowed. Nothing for other text, or a number that does not fit.
std::optional<int> TryParseInt(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);

/// The same, but throwing `FormatError`.
int ParseInt(std::string_view text);
float ParseFloat(std::string_view text);

/// The name of a C++ type, for error messages.
std::string ReadableName(const std::type_info& type);
