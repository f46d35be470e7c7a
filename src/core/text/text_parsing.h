#pragma once

#include "platform/base/maths.h"

#include <string>
#include <vector>

class Registry;

namespace GameUtils
{
/// Refills `list` with the runs of digits.
void GetStringNumber(std::string_view str, std::vector<std::string>& list);

/// One run, counted from the front (`positive`) or from the back; empty when there is no such run.
std::string GetStringNumber(std::string_view str, int index, bool positive);
std::string GetStringFristNumber(std::string_view str);
std::string GetStringLastNumber(std::string_view str);

/// Appends the pieces between separators, but no empty first or last one. A separator of several characters never
/// matches.
void DisassembleString(std::string_view str, std::vector<std::string>& list, std::string_view separator);

/// "(1,2,3)", with round brackets of either width or without. Throws `FormatError`.
Vector3 String2Vector3(std::string_view vector3Str);
Vector2 String2Vector2(std::string_view vector2Str);
} // namespace GameUtils

/// These go by position: the first and last characters are dropped whatever they are, and what is no number gives 0.
/// A text too short for its shape is a `FormatError`.
namespace QZUtils
{
/// "(x,y)"; zero without a comma.
Vector2 ParsePositionString(std::string_view str);

/// "(x, y)" and "(x, y, z)": the character after each comma is skipped.
Vector2 ParseVector2String(std::string_view str);
Vector3 ParseVector3String(std::string_view str);
} // namespace QZUtils

void DescribeTextParsing(Registry& types);
