#pragma once

#include "platform/base/object.h"

#include <string>

class Registry;

namespace QZUtils
{
/// Of the ASCII form of `input`, in upper case.
std::string Md5(std::string_view input);

/// A zero-terminated text for native code. Using it after its release throws `NullReferenceError`.
class AnsiBuffer final : public Object
{
public:
    explicit AnsiBuffer(std::string_view text) : bytes(text) {}

    const char* Bytes() const;
    void Release();

private:
    std::string bytes;
};

Ref<AnsiBuffer> CreateAnsi(std::string_view str);
void ReleaseAnsi(AnsiBuffer& ptr);
std::string AnsiToStr(AnsiBuffer& ptr);
} // namespace QZUtils

void DescribeTextBytes(Registry& types);
