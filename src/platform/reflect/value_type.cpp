/*
 * Moves values whose type is known only at run time: a ValueType supplies the kind, size, range
 * and function pointers, and an untyped pointer supplies the bytes. AssignVariant settles null
 * first, then branches on the kind to small helpers, and comes back to itself for the item of an
 * optional. The helpers write only once the variant has proved to fit, so a failed conversion
 * leaves the target as it was. Scratch values live in a ValueFrame, which destroys them in reverse
 * order.
 */
#include "platform/reflect/value_type.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <bit>

static_assert(std::endian::native == std::endian::little, "Integers of any size are reached by their first bytes.");

namespace
{
// A null `from` means that the variant holds another type; it becomes false and nothing is
// written.
template <class T, class From>
bool AssignIf(void* value, const From* from)
{
    if (from)
        *static_cast<T*>(value) = static_cast<T>(*from);
    return from;
}

template <class T>
bool AssignNumber(void* value, const Variant& from)
{
    return AssignIf<T>(value, from.Get<double>()) || AssignIf<T>(value, from.Get<std::int64_t>());
}

bool AssignInteger(const ValueType& type, void* value, const std::int64_t* number)
{
    // Checked here so that a number out of range gives false instead of the `RangeError` that
    // `Store` throws. An unsigned byte takes 255 and refuses 256.
    const bool fits = number && *number >= type.min && *number <= type.max;
    if (fits)
        type.Store(value, *number);
    return fits;
}

bool AssignVector(const ValueType& type, void* value, const Variant& from)
{
    Vector4 vector;
    if (const auto* flat = from.Get<Vector2>())
        vector = {*flat, 0, 0};
    else if (const auto* spatial = from.Get<Vector3>())
        vector = {*spatial, 0};
    else
        return false;

    // Copies only as many floats as the target has: (1, 2) becomes (1, 2, 0) in three dimensions,
    // and (1, 2, 3) becomes (1, 2) in two. A struct that is no vector has 0 dimensions, so nothing
    // is copied and the answer is false.
    std::memcpy(value, &vector, type.dimensions * sizeof(float));
    return type.dimensions > 0;
}

bool AssignOptional(const ValueType& type, void* value, const Variant& from)
{
    ValueFrame frame;
    // Converted aside first, so that an item that does not fit leaves the optional untouched.
    void* item = frame.Add(*type.item);
    if (!AssignVariant(*type.item, item, from))
        return false;

    type.container->resize(value, 1);
    type.item->assign(type.container->item(value, 0), item);
    return true;
}
} // namespace

std::int64_t ValueType::Load(const void* value) const
{
    if (size == sizeof(int) && min < 0) [[likely]]
        return *static_cast<const int*>(value);

    std::uint64_t bits = 0;
    std::memcpy(&bits, value, size);
    // A negative `min` marks a signed type, whose sign bit must be spread upwards. One byte
    // holding -2 is 0xFE; shifted left by 56 and arithmetically back, it is -2 again.
    const int unused = min < 0 ? 64 - 8 * size : 0;
    return static_cast<std::int64_t>(bits << unused) >> unused;
}

void ValueType::Store(void* value, std::int64_t number) const
{
    if (number < min || number > max)
        throw RangeError(fmt::format("integer from {} to {} expected, got {}", min, max, number));
    std::memcpy(value, &number, size);
}

bool ValueType::IsNullable() const
{
    return kind != ValueKind::Integer && kind != ValueKind::Enum && kind != ValueKind::Float &&
           kind != ValueKind::Double && kind != ValueKind::Struct;
}

void ValueType::Reset(void* value) const
{
    // What the value held is released last, when the value itself is sound again.
    ValueFrame frame;
    // The first scratch value keeps the old content alive while the second, still at its default,
    // is written over it.
    assign(frame.Add(*this), value);
    assign(value, frame.Add(*this));
}

void ValueFrame::ThrowFull()
{
    throw RangeError("The arguments do not fit a call frame");
}

bool AssignVariant(const ValueType& type, void* value, const Variant& from)
{
    // Null also resets kinds that the switch below refuses, so it can empty a list.
    if (from.IsNull())
    {
        if (type.IsNullable())
            type.Reset(value);
        return type.IsNullable();
    }

    switch (type.kind)
    {
    case ValueKind::Bool: return AssignIf<bool>(value, from.Get<bool>());
    case ValueKind::Integer:
    case ValueKind::Enum: return AssignInteger(type, value, from.Get<std::int64_t>());
    case ValueKind::Float: return AssignNumber<float>(value, from);
    case ValueKind::Double: return AssignNumber<double>(value, from);
    case ValueKind::String: return AssignIf<std::string>(value, from.Get<std::string>());
    // No characters are copied: the view is good only as long as the variant's string.
    case ValueKind::StringView: return AssignIf<std::string_view>(value, from.Get<std::string>());
    case ValueKind::Struct: return AssignVector(type, value, from);
    case ValueKind::Variant: return AssignIf<Variant>(value, &from);
    case ValueKind::Optional: return AssignOptional(type, value, from);
    case ValueKind::Object:
    {
        const auto* object = from.Get<Ref<Object>>();
        // The object itself is checked, not its handle, so a derived object fits a handle to its
        // base.
        return object && TypeOf(**object).Is(TypeOf(*type.described)) && AssignIf<RefBase>(value, object);
    }
    default: return false;
    }
}

std::string NameOf(const ValueType& type)
{
    switch (type.kind)
    {
    case ValueKind::Void: return "nothing";
    case ValueKind::Bool: return "boolean";
    case ValueKind::Integer: return "integer";
    case ValueKind::Float:
    case ValueKind::Double: return "number";
    case ValueKind::String:
    case ValueKind::StringView: return "string";
    case ValueKind::Type: return "type";
    case ValueKind::Variant: return "plain value or object";
    case ValueKind::Optional: return NameOf(*type.item);
    case ValueKind::List: return "list of " + NameOf(*type.item);
    case ValueKind::Map: return "map of " + NameOf(*type.item);
    case ValueKind::Callback:
    case ValueKind::Event: return "function";
    case ValueKind::Enum:
    case ValueKind::Struct:
    case ValueKind::Object: break;
    }
    const TypeInfo* described = State<Registry>().Find(*type.described);
    return described ? described->name : ReadableName(*type.described);
}
