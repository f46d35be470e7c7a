#include "platform/base/encoding.h"

#include "platform/base/text.h"

namespace
{
void AppendUtf16(std::string& bytes, char32_t codePoint, bool bigEndian)
{
    if (codePoint > 0xFFFF)
    {
        AppendUtf16(bytes, 0xD800 + ((codePoint - 0x10000) >> 10), bigEndian);
        codePoint = 0xDC00 + (codePoint & 0x3FF);
    }
    bytes += static_cast<char>(codePoint >> (bigEndian ? 8 : 0));
    bytes += static_cast<char>(codePoint >> (bigEndian ? 0 : 8));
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
