/*
 * Makes MD5 digests and manages text buffers that are released by hand. CreateAnsi makes a buffer,
 * AnsiToStr copies its text, and ReleaseAnsi ends it; reading and releasing both require that it
 * is still alive.
 */
#include "core/text/text_bytes.h"

#include "platform/base/digest.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace QZUtils
{
std::string Md5(std::string_view input)
{
    return ToUpper(Md5Of(EncodeText(input, Encoding::ASCII)));
}

const char* AnsiBuffer::Bytes() const
{
    RequireAlive();
    return bytes.c_str();
}

void AnsiBuffer::Release()
{
    RequireAlive();
    MarkDestroyed();
    // Swapping with a temporary gives up the storage at once, where clear() could keep it.
    // Pointers from Bytes end here.
    std::string().swap(bytes);
}

Ref<AnsiBuffer> CreateAnsi(std::string_view str)
{
    return New<AnsiBuffer>(str);
}

void ReleaseAnsi(AnsiBuffer& ptr)
{
    ptr.Release();
}

std::string AnsiToStr(AnsiBuffer& ptr)
{
    // The copy is made from a C string, so it stops at the first null character.
    return ptr.Bytes();
}
} // namespace QZUtils

void DescribeTextBytes(Registry& types)
{
    using namespace QZUtils;
    types.Class<AnsiBuffer>("AnsiBuffer", Scripts::Hidden);
    types.Statics("QZUtils")
        .Static("Md5", &Md5)
        .Static("CreateAnsi", &CreateAnsi)
        .Static("ReleaseAnsi", &ReleaseAnsi)
        .Static("AnsiToStr", &AnsiToStr);
}
