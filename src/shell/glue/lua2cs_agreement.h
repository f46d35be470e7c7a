#pragma once

#include <optional>
#include <string>

class Registry;

/// Reads a text as the type of the value that it replaces.
namespace Lua2CsAgreement
{
void String2Type(std::string& to, std::string_view from);

/// A missing text stays missing.
void String2Type(std::optional<std::string>& to, std::string_view from);

/// These two throw `FormatError`, leaving `to` as it was.
void String2Type(int& to, std::string_view from);
void String2Type(float& to, std::string_view from);

/// Only "true" is true.
void String2Type(bool& to, std::string_view from);

void Describe(Registry& types);
} // namespace Lua2CsAgreement
