/*
 * Reads, writes, finds and calls described members at run time. Read and Write hide whether a
 * value lies in a field, behind a getter and setter, or in a constant. TypeOf leads from an object
 * to its description, and CallByName uses that to find a method and tries its overloads through
 * TryCall.
 */
#include "platform/reflect/type_info.h"

#include "platform/base/errors.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

namespace
{
/// Calls `function` with `argument`, or with none when that is null, and defaults for the rest. False when it cannot.
bool TryCall(const FunctionInfo& function, Object& object, const Variant* argument)
{
    const std::span<const Parameter> parameters = function.signature->parameters;
    // Refusing here lets an overload that takes the argument win over one that would ignore it.
    if (argument && parameters.empty())
        return false;

    ValueFrame frame;
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        const Variant* given = i == 0 && argument ? argument : function.DefaultOf(i);
        if (!given || (parameters[i].required && given->IsNull()))
            return false;
        if (!AssignVariant(*parameters[i].type, frame.Add(*parameters[i].type), *given))
            return false;
    }
    // Reached only once every parameter has a value, so a refused overload has not run. The result
    // is dropped.
    function.call(&object, frame.Values(), frame.Add(*function.signature->result));
    return true;
}
} // namespace

void* MemberInfo::Read(void* self, ValueFrame& frame) const
{
    // This is the live field, so changes made through the pointer reach the object. Any other
    // value lives only as long as `frame`.
    if (address)
        return address(self);

    void* value = frame.Add(*type);
    if (get)
        get(self, nullptr, value);
    else
        AssignVariant(*type, value, constant);
    return value;
}

void MemberInfo::Write(void* self, void* value) const
{
    // `readOnly` is not consulted here, so a field that scripts cannot assign can still be copied.
    if (address)
    {
        type->assign(address(self), value);
        if (changed)
            changed(self);
    }
    else if (set)
        set(self, &value);
    else
        throw InvalidOperationError(FullName() + " cannot be set");
}

std::string MemberInfo::FullName() const
{
    // Globals belong to a type with an empty name and so appear without a dot.
    if (name == TypeInfo::ConstructorName)
        return owner->name;
    return owner->name.empty() ? name : owner->name + "." + name;
}

std::string_view TypeInfo::ShortName() const
{
    // Without a dot, rfind gives npos, and adding 1 wraps to 0, which keeps the whole name.
    return std::string_view(name).substr(name.rfind('.') + 1);
}

const MemberInfo* TypeInfo::Find(std::string_view member, bool isStatic) const
{
    // The nearest type wins outright; overloads of the same name in a base are not merged in.
    for (const TypeInfo* type = this; type; type = type->base)
        if (const auto found = type->byName[isStatic].find(member); found != type->byName[isStatic].end())
            return found->second;
    return nullptr;
}

const TypeInfo& TypeOf(const Object& object)
{
    // Kept for the object's lifetime. A first call from a base class constructor would fix the
    // base's type, as typeid then sees only that class.
    if (!object.cachedType)
        object.cachedType = &State<Registry>().NearestTo(object);
    return *object.cachedType;
}

const TypeInfo& TypeOf(const std::type_info& type)
{
    if (const TypeInfo* described = State<Registry>().Find(type))
        return *described;
    throw TypeError(fmt::format("The type {} has not been described", ReadableName(type)));
}

std::string EnumeratorName(const TypeInfo& enumeration, std::int64_t value)
{
    // If two enumerators share a value, the one described first gives the name.
    for (const MemberInfo& enumerator : enumeration.members)
        if (enumerator.constant == Variant(value))
            return enumerator.name;
    return std::to_string(value);
}

bool CallByName(Object& object, std::string_view method, const Variant& argument)
{
    const MemberInfo* member = TypeOf(object).Find(method);
    if (!member || !member->IsMethod())
        return false;

    const Variant* first = argument.IsNull() ? nullptr : &argument;
    // An argument is offered to all overloads before any is tried without it. A null argument goes
    // the other way: first the call without one, then null itself, for a method whose parameter
    // accepts it.
    for (const Variant* attempt : {first, first ? nullptr : &argument})
        for (const FunctionInfo& function : member->overloads)
            if (TryCall(function, object, attempt))
                return true;
    throw TypeError(member->FullName() + " cannot be called with the message's argument");
}
