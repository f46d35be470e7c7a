/*
 * Reads digit runs, pieces and vectors out of text. The GameUtils vector readers strip brackets in
 * ParseBracketed, check the piece count in Components and then convert each piece. The QZUtils
 * ones share ParseByPosition, which walks a shrinking view of the text and turns an unreadable
 * number into 0. The digit readers collect all runs first and then pick one by index.
 */
#include "core/text/text_parsing.h"

#include "core/required.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace
{
/// Splits at commas, of which there must be enough for `count` pieces.
std::vector<std::string> Components(std::string_view text, std::size_t count)
{
    std::vector<std::string> pieces = Split(text, ",");
    // Without this check the loop in ParseBracketed would read past the last piece. Surplus pieces
    // pass and are ignored there: "(1,2,3)" read as a Vector2 gives 1 and 2.
    if (pieces.size() < count)
        throw FormatError(fmt::format("{} numbers expected in \"{}\"", count, text));
    return pieces;
}

template <class Vector>
Vector ParseBracketed(std::string_view text)
{
    std::string bare(text);
    // Brackets go wherever they stand, not just at the ends.
    for (const std::string_view bracket : {"(", ")", "（", "）"})
        bare = ReplaceAll(bare, bracket, "");

    const std::vector<std::string> pieces = Components(bare, Vector::length());
    Vector vector;
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = ParseFloat(pieces[i]);
    return vector;
}

template <class Vector>
Vector ParseByPosition(std::string_view text, bool blankAfterComma)
{
    const auto tooShort = [&] { return FormatError(fmt::format("\"{}\" is too short for a vector", text)); };

    std::string_view rest = text;
    const auto skipCharacter = [&] {
        if (rest.empty())
            throw tooShort();
        TakeCodePoint(rest);
    };
    const auto isContinuation = [](char byte) { return (byte & 0xC0) == 0x80; };

    skipCharacter();
    // Drops the last character, not just its last byte: UTF-8 continuation bytes go first, then
    // the lead byte, which turns `inLast` false and ends the loop.
    for (bool inLast = true; inLast && !rest.empty(); rest.remove_suffix(1))
        inLast = isContinuation(rest.back());

    Vector vector;
    for (int i = 0; i + 1 < Vector::length(); ++i)
    {
        const std::size_t comma = rest.find(',');
        if (comma == rest.npos)
            throw tooShort();
        vector[i] = TryParseFloat(rest.substr(0, comma)).value_or(0);
        rest.remove_prefix(comma + 1);
        // In "(1, 25)" this drops the blank. In "(1,25)" it would drop the 2 and leave 5, so the
        // flag has to match the format.
        if (blankAfterComma)
            skipCharacter();
    }
    vector[Vector::length() - 1] = TryParseFloat(rest).value_or(0);
    return vector;
}
} // namespace

namespace GameUtils
{
void GetStringNumber(std::string_view str, std::vector<std::string>& list)
{
    constexpr std::string_view Digits = "0123456789";

    list.clear();
    for (std::size_t start = str.find_first_of(Digits); start != str.npos;)
    {
        const std::size_t end = str.find_first_not_of(Digits, start);
        // For a run that reaches the end of the text `end` is npos; substr then clips the length
        // and the next search finds nothing. Signs and points split runs, so "-1.5" gives "1" and
        // "5".
        list.emplace_back(str.substr(start, end - start));
        start = str.find_first_of(Digits, end);
    }
}

std::string GetStringNumber(std::string_view str, int index, bool positive)
{
    std::vector<std::string> runs;
    GetStringNumber(str, runs);
    if (index < 0 || index >= std::ssize(runs))
        return {};
    // For "a12b3" index 0 gives "12" from the front and "3" from the back.
    return positive ? runs[index] : runs.rbegin()[index];
}

std::string GetStringFristNumber(std::string_view str)
{
    return GetStringNumber(str, 0, true);
}

std::string GetStringLastNumber(std::string_view str)
{
    return GetStringNumber(str, 0, false);
}

void DisassembleString(std::string_view str, std::vector<std::string>& list, std::string_view separator)
{
    // An empty text would make one piece that counts as both an empty first and an empty last, and
    // the range appended below would end before it begins.
    if (str.empty() || separator.empty())
        return;

    std::string_view beyondFirst = separator;
    TakeCodePoint(beyondFirst);
    const std::vector<std::string> pieces = beyondFirst.empty() ? Split(str, separator) : std::vector{std::string(str)};
    // Each `empty()` counts as 0 or 1 and so trims at most one piece per end: ",a,,b," appends
    // "a", "" and "b".
    list.insert(list.end(), pieces.begin() + pieces.front().empty(), pieces.end() - pieces.back().empty());
}

Vector3 String2Vector3(std::string_view vector3Str)
{
    return ParseBracketed<Vector3>(vector3Str);
}

Vector2 String2Vector2(std::string_view vector2Str)
{
    return ParseBracketed<Vector2>(vector2Str);
}
} // namespace GameUtils

namespace QZUtils
{
Vector2 ParsePositionString(std::string_view str)
{
    // ParseByPosition would drop a leading comma as the first character, so such a text is
    // answered with zero before it gets there.
    return !Contains(str, ",") || str.starts_with(',') ? Vector2() : ParseByPosition<Vector2>(str, false);
}

Vector2 ParseVector2String(std::string_view str)
{
    return ParseByPosition<Vector2>(str, true);
}

Vector3 ParseVector3String(std::string_view str)
{
    return ParseByPosition<Vector3>(str, true);
}
} // namespace QZUtils

void DescribeTextParsing(Registry& types)
{
    using namespace GameUtils;
    using namespace QZUtils;

    types.Statics("GameUtils")
        .Static("GetStringNumber", Overload<std::string_view, std::vector<std::string>&>(&GetStringNumber))
        .Static("GetStringNumber", Overload<std::string_view, int, bool>(&GetStringNumber))
        .Static("GetStringFristNumber", &GetStringFristNumber)
        .Static("GetStringLastNumber", &GetStringLastNumber)
        .Static("DisassembleString", &DisassembleString)
        .Static("String2Vector3", &String2Vector3)
        .Static("String2Vector2", &String2Vector2);

    types.Statics("QZUtils")
        .Static("ParsePositionString",
                [](const std::optional<std::string>& str) { return ParsePositionString(Required(str, "The text")); })
        .Static("ParseVector2String", &ParseVector2String)
        .Static("ParseVector3String", &ParseVector3String);
}
