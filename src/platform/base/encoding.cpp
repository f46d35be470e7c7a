/*
 * Converts between UTF-8 and the other encodings, one code point at a time. Encoding takes code
 * points off the front of the text and writes each in the target form; decoding first looks for a
 * byte-order mark, then hands UTF-16 to its own decoder and maps single bytes directly.
 */
#include "platform/base/encoding.h"

#include "platform/base/text.h"

namespace
{
void AppendUtf16(std::string& bytes, char32_t codePoint, bool bigEndian)
{
    if (codePoint > 0xFFFF)
    {
        // Beyond 0xFFFF a code point needs a surrogate pair: U+1F600 gives 0xD83D here and 0xDE00
        // below. The recursion goes one level deep, since a surrogate is itself below 0x10000.
        AppendUtf16(bytes, 0xD800 + ((codePoint - 0x10000) >> 10), bigEndian);
        codePoint = 0xDC00 + (codePoint & 0x3FF);
    }
    bytes += static_cast<char>(codePoint >> (bigEndian ? 8 : 0));
    bytes += static_cast<char>(codePoint >> (bigEndian ? 0 : 8));
}

std::string DecodeUtf16(std::string_view bytes, bool bigEndian)
{
    constexpr char32_t Replacement = 0xFFFD;
    const auto firstUnit = [&]() -> char32_t {
        // A lone last byte counts as U+FFFD, which is no surrogate and so cannot complete a pair.
        if (bytes.size() < 2)
            return Replacement;
        return static_cast<unsigned char>(bytes[!bigEndian]) << 8 | static_cast<unsigned char>(bytes[bigEndian]);
    };

    std::string text;
    while (!bytes.empty())
    {
        char32_t codePoint = firstUnit();
        bytes.remove_prefix(std::min<std::size_t>(bytes.size(), 2));
        // The second unit is only looked at here. Unless it completes the pair it stays in `bytes`
        // and is decoded in its own right, so a stray surrogate costs one replacement and not its
        // neighbour.
        if ((codePoint & 0xFC00) == 0xD800 && (firstUnit() & 0xFC00) == 0xDC00)
        {
            codePoint = 0x10000 + ((codePoint & 0x3FF) << 10 | (firstUnit() & 0x3FF));
            bytes.remove_prefix(2);
        }
        else if ((codePoint & 0xF800) == 0xD800)
            codePoint = Replacement;
        AppendCodePoint(text, codePoint);
    }
    return text;
}
} // namespace

std::string EncodeText(std::string_view text, Encoding encoding)
{
    if (encoding == Encoding::UTF8)
        return std::string(text);

    std::string bytes;
    while (!text.empty())
    {
        const char32_t codePoint = TakeCodePoint(text);
        if (encoding == Encoding::ASCII || encoding == Encoding::Latin1)
            bytes += codePoint <= (encoding == Encoding::ASCII ? 0x7F : 0xFF) ? static_cast<char>(codePoint) : '?';
        else
            AppendUtf16(bytes, codePoint, encoding == Encoding::UTF16BigEndian);
    }
    return bytes;
}

std::string DecodeText(std::string_view bytes, Encoding encoding)
{
    // The bytes FE and FF occur nowhere in valid UTF-8, so such text is not taken for UTF-16 here.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return DecodeUtf16(bytes.substr(2), bytes.front() == '\xFE');
    if (bytes.starts_with(ByteOrderMark) || encoding == Encoding::UTF8)
        return ValidUtf8(WithoutByteOrderMark(bytes));
    if (encoding != Encoding::ASCII && encoding != Encoding::Latin1)
        return DecodeUtf16(bytes, encoding == Encoding::UTF16BigEndian);

    std::string text;
    // A Latin-1 byte is its own code point, 0xE9 being U+00E9; as a signed `char` it would turn
    // negative.
    for (const unsigned char byte : bytes)
        AppendCodePoint(text, encoding == Encoding::ASCII && byte > 0x7F ? '?' : byte);
    return text;
}
