/*
 * Builds and searches the table of described types. Declare finds or makes the entry for a name,
 * and a TypeBuilder then fills it through the Add functions, which leave `last` at the newest
 * member for the qualifying calls that follow. Entries and members sit in deques that only grow at
 * the end, so the pointers kept in the maps, in `base` and in `last` stay valid. Contradictory
 * descriptions throw while they are being made.
 */
#include "platform/reflect/registry.h"

#include "platform/base/errors.h"

#include <fmt/core.h>

namespace
{
// `hidden` is the flag of one overload for methods and of the member for all others. An overload
// must be added before this call, since IsMethod goes by the overload list.
void Apply(Scripts scripts, MemberInfo& member, bool& hidden)
{
    if (scripts == Scripts::ReadOnly && member.IsMethod())
        throw ArgumentError(member.FullName() + ": only fields and properties can be read-only");
    hidden = scripts == Scripts::Hidden;
    member.readOnly = member.readOnly || scripts == Scripts::ReadOnly;
}
} // namespace

MemberInfo& TypeBuilderBase::Add(std::string_view name, bool isStatic)
{
    // Instance members and statics have separate maps, so one of each may share a name.
    MemberInfo*& member = type.byName[isStatic][std::string(name)];
    if (member)
        throw InvalidOperationError(member->FullName() + " is described twice");
    member = last = &type.members.emplace_back(MemberInfo{std::string(name), &type, isStatic});
    return *member;
}

void TypeBuilderBase::AddFunction(std::string_view name, bool isStatic, Detail::Bound function, Scripts scripts)
{
    const auto found = type.byName[isStatic].find(name);
    // Only a method can be described again. If the name belongs to a field, property or constant,
    // Add finds it taken and throws.
    last = found != type.byName[isStatic].end() && found->second->IsMethod() ? found->second : &Add(name, isStatic);
    last->overloads.push_back({function.call, function.signature});
    Apply(scripts, *last, last->overloads.back().hidden);
}

void TypeBuilderBase::AddField(std::string_view name, bool isStatic, const ValueType& valueType, Thunk address,
                               Scripts scripts)
{
    MemberInfo& member = Add(name, isStatic);
    member.type = &valueType;
    member.address = address;
    member.saved = !isStatic && valueType.kind != ValueKind::Event && valueType.kind != ValueKind::Callback;
    Apply(scripts, member, member.hidden);
}

void TypeBuilderBase::AddProperty(std::string_view name, bool isStatic, Detail::Bound get, Detail::Bound set,
                                  Scripts scripts)
{
    MemberInfo& member = Add(name, isStatic);
    member.type = get.signature->result;
    member.get = get.call;
    member.set = set.call;
    // Set before Apply, which can add the read-only flag but never clears it.
    member.readOnly = !set.call;
    Apply(scripts, member, member.hidden);

    const bool getterFits = get.signature->parameters.empty();
    // A missing setter fits. A present one must take the very value type that the getter returns,
    // as the two are compared by address.
    const bool setterFits =
        !set.call || (set.signature->result->kind == ValueKind::Void && set.signature->parameters.size() == 1 &&
                      set.signature->parameters[0].type == member.type);
    if (!getterFits || !setterFits)
        throw TypeError(member.FullName() + ": the setter must take just what the getter returns, and return nothing");
}

void TypeBuilderBase::AddConstant(std::string_view name, const ValueType& valueType, const Variant& value)
{
    MemberInfo& member = Add(name, true);
    member.type = &valueType;
    member.constant = value;
    member.readOnly = true;
}

void TypeBuilderBase::SetChanged(Detail::Bound changed)
{
    const bool fits = changed.signature->result->kind == ValueKind::Void && changed.signature->parameters.empty();
    // Only fields have an address, so this turns away methods, properties and constants.
    if (!last->address || last->isStatic || !fits)
        throw TypeError(last->FullName() + ": only an object's field hears of its changes, through a method that takes "
                                           "and returns nothing");
    last->changed = changed.call;
}

void TypeBuilderBase::SetDefaults(std::initializer_list<Variant> defaults)
{
    // Defaults belong to the last parameters: with three parameters and one default, only the
    // third may be left out.
    if (!last->IsMethod() || defaults.size() > last->overloads.back().signature->parameters.size())
        throw ArgumentError(last->FullName() + " has more defaults than parameters");
    last->overloads.back().defaults = defaults;
}

Registry::Registry()
{
    // Since every object is an Object, this entry guarantees that NearestTo finds a match.
    Class<Object>("Object", Scripts::Hidden);
}

const TypeInfo* Registry::Find(std::string_view name) const
{
    const auto found = byName.find(name);
    return found == byName.end() ? nullptr : found->second;
}

const TypeInfo* Registry::Find(const std::type_info& type) const
{
    const auto found = byType.find(&type);
    return found == byType.end() ? nullptr : found->second;
}

const TypeInfo& Registry::NearestTo(const Object& object)
{
    // An entry without `isInstance` may be a mere placeholder, made because a derived class named
    // it as its base.
    if (const TypeInfo* exact = Find(typeid(object)); exact && exact->isInstance)
        return *exact;

    // The search runs once for each C++ type, and its answer is kept even if a closer class is
    // described later. A candidate replaces the best so far only if it derives from it: with B
    // derived from A, B wins whichever of them comes first in the list.
    const TypeInfo*& best = nearest[&typeid(object)];
    if (!best)
        for (const TypeInfo& type : types)
            if (type.isInstance && type.isInstance(object) && (!best || type.Is(*best)))
                best = &type;
    return *best;
}

TypeInfo& Registry::Entry(const std::type_info& type)
{
    // A base that is not described yet gets a blank entry here, which Declare fills in later. This
    // is what lets a derived class come before its base.
    TypeInfo*& entry = byType[&type];
    if (!entry)
        entry = &types.emplace_back();
    return *entry;
}

TypeInfo& Registry::Declare(std::string_view name, const std::type_info* type, Scripts scripts)
{
    if (scripts == Scripts::ReadOnly)
        throw ArgumentError(fmt::format("{}: a type cannot be read-only", name));
    TypeInfo*& named = byName[std::string(name)];
    if (!named)
        named = type ? &Entry(*type) : &types.emplace_back();
    else if (type && !named->isInstance && !named->valueType)
        byType.emplace(type, named); // Its statics were described first.

    // Catches a name that already belongs to another C++ type: the lookup then gives null or a
    // different entry. Describing the same type again under its name passes and adds to its entry.
    if (type && Find(*type) != named)
        throw InvalidOperationError(fmt::format("Two types are described as {}", name));
    named->name = name;
    // Adding statics to a described class passes no type and must not erase the one it has.
    named->cppType = type ? type : named->cppType;
    named->hidden = named->hidden || scripts == Scripts::Hidden;
    return *named;
}
