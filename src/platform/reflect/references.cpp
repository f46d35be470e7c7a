/*
 * Walks the described fields of an object to visit, empty or copy what they refer to. Walk
 * descends through containers and described structs to single values and hands those that may
 * refer to something to a callback, while WalkFields feeds it the instance fields of a type,
 * inherited ones first. Members without an address, such as properties, are not walked, but they
 * are copied when marked as saved.
 */
#include "platform/reflect/references.h"

#include "platform/reflect/registry.h"

namespace
{
/// Whether the values of the type are, or may hold, anything but plain data.
bool MayRefer(const ValueType& type)
{
    if (type.item)
        return MayRefer(*type.item);
    if (type.kind == ValueKind::Struct)
        return type.destroy;
    return type.kind == ValueKind::Object || type.kind == ValueKind::Variant || type.signature;
}

using Visit = std::function<void(const ValueType& type, void* value)>;

void WalkFields(const TypeInfo& type, void* self, const Visit& visit);

/// Visits the handles, variants, callbacks and events in a value.
void Walk(const ValueType& type, void* value, const Visit& visit)
{
    if (!MayRefer(type))
        return;

    if (type.container)
    {
        for (std::size_t i = 0; i < type.container->size(value); ++i)
            Walk(*type.item, type.container->item(value, i), visit);
    }
    else if (type.kind != ValueKind::Struct)
        visit(type, value);
    else if (const TypeInfo* described = State<Registry>().Find(*type.described))
        WalkFields(*described, value, visit);
}

void WalkFields(const TypeInfo& type, void* self, const Visit& visit)
{
    type.ForEachMember([&](const MemberInfo& member) {
        if (member.address && !member.isStatic)
            Walk(*member.type, member.address(self), visit);
    });
}

/// Whether a value of the type leads to an object. A struct that is not described might.
bool Refers(const ValueType& type, int depth = 0)
{
    if (type.item)
        return Refers(*type.item, depth);
    // For a struct, having something to destroy proves little, so its described members decide.
    if (type.kind != ValueKind::Struct || !type.destroy)
        return MayRefer(type);

    const TypeInfo* described = State<Registry>().Find(*type.described);
    bool refers = !described;
    // The depth grows from struct to member, not from list to item. If a struct's only candidate
    // is a list of its own kind, depths 0 to 3 look at the members, depth 4 answers false, and so
    // does the whole call.
    if (described && depth < 4) // A struct may hold a list of its own kind.
        for (const MemberInfo& member : described->members)
            refers |= member.address && !member.isStatic && Refers(*member.type, depth + 1);
    return refers;
}
} // namespace

// Null handles are visited too; objects held in variants are not.
void ForEachReference(Object& object, const std::function<void(const RefBase&)>& visit)
{
    WalkFields(TypeOf(object), &object, [&](const ValueType& type, void* value) {
        if (type.kind == ValueKind::Object)
            visit(*static_cast<RefBase*>(value));
    });
}

void DropReferences(Object& object)
{
    TypeOf(object).ForEachMember([&](const MemberInfo& member) {
        // The reset bypasses Write, so no OnChange method hears of it.
        if (member.address && !member.isStatic && Refers(*member.type))
            member.type->Reset(member.address(&object));
    });
}

void CopySavedMembers(Object& from, Object& to, const Redirect& redirect)
{
    const Visit redirectHandle = [&](const ValueType& type, void* value) {
        if (auto* handle = static_cast<RefBase*>(value); type.kind == ValueKind::Object && *handle)
            *handle = redirect(*handle->Untyped());
    };

    TypeOf(from).ForEachMember([&](const MemberInfo& member) {
        if (!member.saved)
            return;

        ValueFrame frame;
        // For a field, Read returns the field itself, so redirecting without this copy would alter
        // the handles in `from`. Writing last means that `to` and its OnChange method see only the
        // finished value.
        void* copy = frame.Add(*member.type);
        member.type->assign(copy, member.Read(&from, frame));
        Walk(*member.type, copy, redirectHandle);
        member.Write(&to, copy);
    });
}
