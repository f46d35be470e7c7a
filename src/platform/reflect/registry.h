#pragma once

#include "platform/base/state.h"
#include "platform/reflect/thunks.h"

/// What scripts may do with a type or member. It is given in the call that describes the type or member, so that it
/// cannot be taken for a word about its neighbour.
enum class Scripts
{
    Use,      ///< See it, and assign to it when it can be assigned.
    ReadOnly, ///< Read it but not assign to it; fields and properties only.
    Hidden,   ///< Not see it at all. A hidden type has no global, but its visible members serve its objects.
};

/// The untyped half of `TypeBuilder`.
class TypeBuilderBase
{
protected:
    explicit TypeBuilderBase(TypeInfo& type) : type(type) {}

    MemberInfo& Add(std::string_view name, bool isStatic);
    void AddFunction(std::string_view name, bool isStatic, Detail::Bound function, Scripts scripts);
    void AddField(std::string_view name, bool isStatic, const ValueType& valueType, Thunk address, Scripts scripts);
    void AddProperty(std::string_view name, bool isStatic, Detail::Bound get, Detail::Bound set, Scripts scripts);
    void AddConstant(std::string_view name, const ValueType& valueType, const Variant& value);
    void SetChanged(Detail::Bound changed);
    void SetDefaults(std::initializer_list<Variant> defaults);

    TypeInfo& type;
    MemberInfo* last = nullptr;
};

/// Describes the members of `T`, one call each. Wherever a member function is taken, so is a function or a lambda
/// without captures whose first parameter is the object.
///
/// Parameters and results may be numbers, enumerations, `std::string`, `std::string_view` (parameters only), described
/// structs, `Ref<U>`, `U&` (an object that cannot be null), `const TypeInfo&`, `Variant`, `Callback`, and
/// `std::optional`, `std::vector` or `OrderedMap` of these. A list taken by non-const reference is written back to the
/// script's table; any other non-const reference is an out parameter.
template <class T>
class TypeBuilder : TypeBuilderBase
{
public:
    explicit TypeBuilder(TypeInfo& type) : TypeBuilderBase(type) {}

    /// Saved, and seen by scripts unless `scripts` says otherwise.
    template <class Value, class Owner>
    TypeBuilder& Field(std::string_view name, Value Owner::*field, Scripts scripts = Scripts::Use)
    {
        AddField(name, false, ValueTypeOf<Value>, Detail::BindField<T>(field), scripts);
        return *this;
    }

    /// Neither seen nor saved, but dropped when the object is destroyed. For every private member that holds an
    /// object, a callback or a script's value, so that no cycle outlives the object.
    template <class Value, class Owner>
    TypeBuilder& Internal(std::string_view name, Value Owner::*field)
    {
        return Field(name, field, Scripts::Hidden).NotSaved();
    }

    template <class Signature, class Owner>
    TypeBuilder& Event(std::string_view name, ::Event<Signature> Owner::*event, Scripts scripts = Scripts::Use)
    {
        return Field(name, event, scripts);
    }

    /// Not saved, unless followed by `Saved`. Without a setter it is read-only.
    template <class Get, class Set = std::nullptr_t>
        requires(!std::same_as<Set, Scripts>)
    TypeBuilder& Property(std::string_view name, Get get, Set set = nullptr, Scripts scripts = Scripts::Use)
    {
        AddProperty(name, false, Detail::BindMethod<T>(get), Detail::BindMethod<T>(set), scripts);
        return *this;
    }

    template <class Get>
    TypeBuilder& Property(std::string_view name, Get get, Scripts scripts)
    {
        return Property(name, get, nullptr, scripts);
    }

    /// Describing a name again adds an overload; see `Overload`. `scripts` is about this overload.
    template <class Function>
    TypeBuilder& Method(std::string_view name, Function function, Scripts scripts = Scripts::Use)
    {
        AddFunction(name, false, Detail::BindMethod<T>(function), scripts);
        return *this;
    }

    /// A method that only messages, delayed calls and animation events reach.
    template <class Function>
    TypeBuilder& Message(std::string_view name, Function function)
    {
        return Method(name, function, Scripts::Hidden);
    }

    /// The names "+", "-", "*", "/", "==" and "negate" give the type its operators.
    template <class Function>
    TypeBuilder& Static(std::string_view name, Function function, Scripts scripts = Scripts::Use)
    {
        AddFunction(name, true, Detail::BindStatic(function), scripts);
        return *this;
    }

    /// A field or event of the engine's one `Holder`; see `State`.
    template <class Value, class Holder>
    TypeBuilder& StaticField(std::string_view name, Value Holder::*field, Scripts scripts = Scripts::Use)
    {
        AddField(name, true, ValueTypeOf<Value>, Detail::BindStateField(field), scripts);
        return *this;
    }

    template <class Get, class Set = std::nullptr_t>
        requires(!std::same_as<Set, Scripts>)
    TypeBuilder& StaticProperty(std::string_view name, Get get, Set set = nullptr, Scripts scripts = Scripts::Use)
    {
        AddProperty(name, true, Detail::BindStatic(get), Detail::BindStatic(set), scripts);
        return *this;
    }

    template <class Get>
    TypeBuilder& StaticProperty(std::string_view name, Get get, Scripts scripts)
    {
        return StaticProperty(name, get, nullptr, scripts);
    }

    /// A number, flag, vector or enumerator.
    template <class Value>
        requires(!std::convertible_to<Value, std::string_view>)
    TypeBuilder& Constant(std::string_view name, Value value)
    {
        AddConstant(name, ValueTypeOf<Value>, value);
        return *this;
    }

    TypeBuilder& Constant(std::string_view name, std::string_view text)
    {
        AddConstant(name, ValueTypeOf<std::string>, std::string(text));
        return *this;
    }

    /// Lets scripts call the type to make one, through a C++ constructor or through `function`.
    template <class... Parameters>
    TypeBuilder& Constructor()
    {
        return Constructor(&Detail::Construct<T, Parameters...>);
    }

    template <class Function>
    TypeBuilder& Constructor(Function function)
    {
        return Static(TypeInfo::ConstructorName, function);
    }

    // The calls below qualify the member, or the overload, that was described last. What scripts may do with it is
    // said in the call that describes it; see `Scripts`.

    /// A saved property is set before its component is created, so its setter must not rely on `OnCreate`.
    TypeBuilder& Saved() { return Set(last->saved, true); }
    TypeBuilder& NotSaved() { return Set(last->saved, false); }

    /// The object's method, taking nothing, that hears of each change to the field that goes through its description:
    /// a script's, in place or whole, a file's, a copy's or an animation's.
    template <class Function>
    TypeBuilder& OnChange(Function changed)
    {
        SetChanged(Detail::BindMethod<T>(changed));
        return *this;
    }

    /// The method's non-const references are arguments as well as results.
    TypeBuilder& InOut() { return Set(last->overloads.back().inOut, true); }

    /// What the method's last parameters are when a script leaves them out.
    template <class... Values>
    TypeBuilder& Defaults(const Values&... values)
    {
        SetDefaults({Variant(values)...});
        return *this;
    }

    TypeBuilder& Mark(std::string_view label, std::string_view text = {})
    {
        last->marks.emplace_back(label, text);
        return *this;
    }

private:
    TypeBuilder& Set(bool& flag, bool value)
    {
        flag = value;
        return *this;
    }
};

/// Every described type. One description serves scripts, scene files, `Instantiate`, messages and JSON records.
/// The running engine's registry is `State<Registry>()`. Types may be described in any order.
class Registry
{
public:
    Registry();

    /// A class held by `Ref`. Dots in the name nest it in a namespace or another type. `Base` is its nearest
    /// described base.
    template <std::derived_from<Object> T, class Base = Object>
    TypeBuilder<T> Class(std::string_view name, Scripts scripts = Scripts::Use)
    {
        static_assert(std::derived_from<T, Base>);
        TypeInfo& type = Declare(name, &typeid(T), scripts);
        if constexpr (!std::same_as<T, Object>)
            type.base = &Entry(typeid(Base));
        type.isInstance = [](const Object& object) { return dynamic_cast<const T*>(&object) != nullptr; };
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] { return Ref<Object>(new T()); };
        return TypeBuilder<T>(type);
    }

    /// A value that is copied rather than shared.
    template <class T>
    TypeBuilder<T> Struct(std::string_view name, Scripts scripts = Scripts::Use)
    {
        TypeInfo& type = Declare(name, &typeid(T), scripts);
        type.valueType = &ValueTypeOf<T>;
        return TypeBuilder<T>(type);
    }

    template <class T>
    void Enum(std::string_view name, std::initializer_list<std::pair<std::string_view, T>> enumerators)
    {
        TypeBuilder<T> builder = Struct<T>(name);
        for (const auto& [enumerator, value] : enumerators)
            builder.Constant(enumerator, value);
    }

    /// The statics of a namespace. Several files may add to the same one.
    TypeBuilder<void> Statics(std::string_view name, Scripts scripts = Scripts::Use)
    {
        return TypeBuilder<void>(Declare(name, nullptr, scripts));
    }

    /// Functions that scripts call by their bare name.
    TypeBuilder<void> Globals() { return Statics(""); }

    /// Null for an unknown type.
    const TypeInfo* Find(std::string_view name) const;
    const TypeInfo* Find(const std::type_info& type) const;

    const TypeInfo& NearestTo(const Object& object);
    const std::deque<TypeInfo>& All() const { return types; }

private:
    TypeInfo& Entry(const std::type_info& type);
    TypeInfo& Declare(std::string_view name, const std::type_info* type, Scripts scripts);

    std::deque<TypeInfo> types;
    StringMap<TypeInfo*> byName;

    // The program is linked as one piece, so a type's `type_info` has one address.
    std::unordered_map<const std::type_info*, TypeInfo*> byType;
    std::unordered_map<const std::type_info*, const TypeInfo*> nearest;
};

/// Picks one of several functions by its parameters: `Overload<float, bool>(&Door::Open)`.
template <class... Parameters>
inline constexpr Detail::OverloadPicker<Parameters...> Overload;
