#pragma once

#include <string>
#include <string_view>

/// How text is stored as bytes. Our own text is always UTF-8.
enum class Encoding
{
    UTF8,
    ASCII,
    Latin1,
    UTF16LittleEndian,
    UTF16BigEndian,
};

/// Without a byte-order mark. A character that the encoding lacks becomes "?".
std::string EncodeText(std::string_view text, Encoding encoding);

/// A byte-order mark overrules `encoding` and is dropped. What does not decode becomes U+FFFD, or "?" for ASCII.
std::string DecodeText(std::string_view bytes, Encoding encoding);
