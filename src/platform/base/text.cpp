/*
 * Handles UTF-8 text as plain bytes, without any locale. Number parsing goes through one template
 * that trims, converts and insists that nothing is left over; the throwing forms only wrap the
 * optional ones. Replacing is built from splitting and joining, and repairing UTF-8 from decoding
 * and encoding one character at a time.
 */
#include "platform/base/text.h"

#include "platform/base/errors.h"

#include <cxxabi.h>

#include <bit>
#include <charconv>
#include <memory>

namespace
{
// Bytes of multi-byte characters are 0x80 or above and so outside both letter ranges, which leaves
// them whole.
std::string ShiftLetters(std::string_view text, char from, char to)
{
    std::string result(text);
    for (char& c : result)
        if (c >= from && c < from + 26)
            c = static_cast<char>(c - from + to);
    return result;
}

template <class Number>
std::optional<Number> TryParse(std::string_view text)
{
    text = Trim(text);
    // `from_chars` accepts no plus sign, so it is dropped here. "+-5" keeps its plus and fails;
    // without the second test it would be read as -5.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);

    Number number;
    const auto [end, failure] = std::from_chars(text.begin(), text.end(), number);
    // `number` is set only on success. The test of `end` refuses text with a number merely at its
    // front, such as "12px".
    return failure == std::errc() && end == text.end() ? std::optional(number) : std::nullopt;
}

template <class Number>
Number Parse(std::string_view text, std::string_view expected)
{
    if (const std::optional<Number> number = TryParse<Number>(text))
        return *number;
    throw FormatError(fmt::format("{} expected, got \"{}\"", expected, text));
}
} // namespace

std::string_view WithoutByteOrderMark(std::string_view text)
{
    return text.substr(text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view Blanks = " \t\r\n\v\f";
    // For text of blanks only, `find_last_not_of` gives `npos`, and adding 1 wraps to 0, which
    // leaves an empty view.
    text = text.substr(0, text.find_last_not_of(Blanks) + 1);
    return text.empty() ? text : text.substr(text.find_first_not_of(Blanks));
}

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

std::string ToLower(std::string_view text)
{
    return ShiftLetters(text, 'A', 'a');
}

std::string ToUpper(std::string_view text)
{
    return ShiftLetters(text, 'a', 'A');
}

std::string ReplaceAll(std::string_view text, std::string_view part, std::string_view replacement)
{
    // Replacements are not searched again, and an empty `part` changes nothing, because `Split`
    // then returns the text as one piece.
    return Join(Split(text, part), replacement);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator)
{
    std::vector<std::string> pieces;
    for (std::size_t end; !separator.empty() && (end = text.find(separator)) != text.npos;)
    {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + separator.size());
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string text;
    // Comparing addresses, not contents, finds the first piece, so equal pieces later on still get
    // their separator.
    for (const std::string& piece : pieces)
        text.append(&piece == pieces.data() ? "" : separator).append(piece);
    return text;
}

char32_t TakeCodePoint(std::string_view& text)
{
    constexpr char32_t Replacement = 0xFFFD;
    constexpr char32_t SmallestOfLength[] = {0, 0, 0x80, 0x800, 0x10000};

    const std::string_view bytes = text;
    const auto lead = static_cast<unsigned char>(bytes.front());
    // The leading one bits give the length: none for ASCII, two to four for a lead byte, exactly
    // one for a stray continuation byte.
    const std::size_t length = std::countl_one(lead);
    // Only one byte is taken before the checks. After a failure the next call starts at the very
    // next byte, so a valid character behind a broken one is not lost.
    text.remove_prefix(1);
    if (length == 0)
        return lead;
    if (length == 1 || length > 4 || length > bytes.size())
        return Replacement;

    char32_t codePoint = lead & (0x7F >> length);
    for (const unsigned char byte : bytes.substr(1, length - 1))
    {
        if ((byte & 0xC0) != 0x80)
            return Replacement;
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    // Refuses characters written longer than needed, such as C0 80 for zero, as well as surrogates
    // and values past the end of Unicode.
    if (codePoint < SmallestOfLength[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint < 0xE000))
        return Replacement;

    text.remove_prefix(length - 1);
    return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint)
{
    constexpr unsigned Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // Counts the continuation bytes. U+00E9 needs one: the lead is 0xC0 | 3 = 0xC3, and the byte
    // after it 0x80 | 0x29 = 0xA9.
    int following = (codePoint >= 0x80) + (codePoint >= 0x800) + (codePoint >= 0x10000);
    text += static_cast<char>(Leads[following] | codePoint >> 6 * following);
    while (following-- > 0)
        text += static_cast<char>(0x80 | (codePoint >> 6 * following & 0x3F));
}

std::string ValidUtf8(std::string_view text)
{
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty())
        AppendCodePoint(valid, TakeCodePoint(text));
    return valid;
}

std::optional<int> TryParseInt(std::string_view text)
{
    return TryParse<int>(text);
}

std::optional<float> TryParseFloat(std::string_view text)
{
    return TryParse<float>(text);
}

int ParseInt(std::string_view text)
{
    return Parse<int>(text, "integer");
}

float ParseFloat(std::string_view text)
{
    return Parse<float>(text, "number");
}

std::string ReadableName(const std::type_info& type)
{
    // The demangler allocates its result with `malloc`, so `free` must release it. It gives null
    // on failure, and the raw name serves instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr),
                                                      std::free);
    return name ? name.get() : type.name();
}
