#pragma once

#include "platform/reflect/value_type.h"

#include <cstring>
#include <deque>

/// A function, member function or member pointer with its type erased. `self` is an `Object*` for the members of
/// objects, the value's address for those of structs, and null for statics.
struct Thunk
{
    using Function = void* (*)(const Thunk& thunk, void* self, void* const* arguments, void* result);

    Function function = nullptr;
    alignas(void*) std::byte target[2 * sizeof(void*)] = {};

    template <class Target>
    static Thunk Of(Target target, Function function)
    {
        static_assert(sizeof target <= sizeof Thunk::target);
        Thunk thunk{function};
        std::memcpy(thunk.target, &target, sizeof target);
        return thunk;
    }

    template <class Target>
    Target As() const
    {
        Target typed;
        std::memcpy(&typed, target, sizeof typed);
        return typed;
    }

    explicit operator bool() const { return function; }

    void* operator()(void* self, void* const* arguments = nullptr, void* result = nullptr) const
    {
        return function(*this, self, arguments, result);
    }
};

/// One overload of a method.
struct FunctionInfo
{
    Thunk call;
    const Signature* signature = nullptr;
    std::vector<Variant> defaults; ///< Of the last parameters.
    bool hidden = false;
    bool inOut = false; ///< Scripts pass values for its writable parameters, too.

    /// The default of a parameter, or null.
    const Variant* DefaultOf(std::size_t parameter) const
    {
        const std::size_t first = signature->parameters.size() - defaults.size();
        return parameter >= first ? &defaults[parameter - first] : nullptr;
    }
};

/// A named field, property, event, constant or method of a type.
struct MemberInfo
{
    std::string name;
    const TypeInfo* owner = nullptr;
    bool isStatic = false;

    /// Labels by which tools find the member, each with a text of the tool's choosing.
    std::vector<std::pair<std::string, std::string>> marks;

    // Methods only.
    std::vector<FunctionInfo> overloads;

    // All others. Fields and events have `address`; properties have `get` and maybe `set`; constants `constant`.
    const ValueType* type = nullptr;
    Thunk address, get, set;
    Thunk changed; ///< Fields only, when they have it: told after `Write` or a script's view has changed the field.
    Variant constant;
    bool hidden = false;
    bool readOnly = false;
    bool saved = false; ///< Read from files, written to JSON and copied by `Instantiate`.

    bool IsMethod() const { return !overloads.empty(); }

    /// Where the value is: the field itself, or a copy made in `frame`.
    void* Read(void* self, ValueFrame& frame) const;
    void Write(void* self, void* value) const;

    /// "DragObject.GoBack".
    std::string FullName() const;
};

/// What a class, struct, enumeration or namespace has said about itself.
class TypeInfo
{
public:
    std::string name; ///< With the namespaces and outer types that scripts see it in: "Updater.emState".
    const TypeInfo* base = nullptr;
    bool hidden = false;                     ///< Scripts have no global for it.
    const std::type_info* cppType = nullptr; ///< Null for a namespace.

    const ValueType* valueType = nullptr;        ///< Structs and enumerations.
    bool (*isInstance)(const Object&) = nullptr; ///< Classes.
    Ref<Object> (*create)() = nullptr;           ///< Classes that can be made without arguments.
    std::deque<MemberInfo> members;              ///< Its own, in the order described.

    /// The static by this name is the type's constructor.
    static constexpr std::string_view ConstructorName = "()";

    /// With these three methods, scripts reach an object's items by any key that names no member, and with `pairs`;
    /// with the fourth, `#` counts them.
    static constexpr std::string_view GetItemName = "[]", SetItemName = "[]=", ItemKeysName = "[keys]",
                                      ItemCountName = "[#]";

    /// The name without what stands before its last dot.
    std::string_view ShortName() const;

    bool Is(const TypeInfo& other) const
    {
        for (const TypeInfo* type = this; type; type = type->base)
            if (type == &other)
                return true;
        return false;
    }

    /// Its own member of that name, else the nearest inherited one, else null.
    const MemberInfo* Find(std::string_view member, bool isStatic = false) const;

    /// Visits the inherited members first.
    template <class Visit>
    void ForEachMember(Visit&& visit) const
    {
        if (base)
            base->ForEachMember(visit);
        for (const MemberInfo& member : members)
            visit(member);
    }

private:
    friend class TypeBuilderBase;

    StringMap<MemberInfo*> byName[2]; ///< Instance members, then statics.
};

/// The nearest described class of an object.
const TypeInfo& TypeOf(const Object& object);

/// Throws `TypeError` for a type that has not been described.
const TypeInfo& TypeOf(const std::type_info& type);

template <class T>
const TypeInfo& TypeOf()
{
    return TypeOf(typeid(T));
}

/// The name under which an enumerator was described; its number when it has none.
std::string EnumeratorName(const TypeInfo& enumeration, std::int64_t value);

template <class Enum>
    requires std::is_enum_v<Enum>
std::string EnumeratorName(Enum value)
{
    return EnumeratorName(TypeOf<Enum>(), static_cast<std::int64_t>(value));
}

/// Calls the object's method of that name that takes `argument`, or else the one that takes nothing. False when it has
/// no method of that name; throws `TypeError` when it has, but none fits.
bool CallByName(Object& object, std::string_view method, const Variant& argument = {});
