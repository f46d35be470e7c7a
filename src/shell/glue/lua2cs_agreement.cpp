/*
 * Converts texts to typed values, with one `String2Type` overload for each target type. Scripts
 * reach them through `ReadLike`, which picks the overload by the type of the value they pass in.
 */
#include "shell/glue/lua2cs_agreement.h"

#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace Lua2CsAgreement
{
namespace
{
template <class T>
Variant Read(std::string_view text)
{
    T value{};
    String2Type(value, text);
    return value;
}

/// A script cannot pass a variable, so it gets the new value back.
Variant ReadLike(const Variant& current, std::string_view text)
{
    // The current value serves only for its type: 5 with the text "12" gives 12. Whole numbers are
    // held as 64 bits but read as `int`.
    if (current.Get<std::string>())
        return Read<std::string>(text);
    if (current.Get<std::int64_t>())
        return Read<int>(text);
    if (current.Get<double>())
        return Read<float>(text);
    // A value of another type comes back unchanged.
    return current.Get<bool>() ? Read<bool>(text) : current;
}
} // namespace

void String2Type(std::string& to, std::string_view from)
{
    to = from;
}

void String2Type(std::optional<std::string>& to, std::string_view from)
{
    // Whether `to` holds a text decides, not what `from` contains.
    if (to)
        to = from;
}

void String2Type(int& to, std::string_view from)
{
    to = ParseInt(from);
}

void String2Type(float& to, std::string_view from)
{
    to = ParseFloat(from);
}

void String2Type(bool& to, std::string_view from)
{
    // The comparison is exact: "True" and "1" give false, and nothing is thrown.
    to = from == "true";
}

void Describe(Registry& types)
{
    types.Statics("Lua2CsAgreement").Static("String2Type", &ReadLike);
}
} // namespace Lua2CsAgreement
