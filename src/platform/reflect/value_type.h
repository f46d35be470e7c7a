#pragma once

#include "platform/base/event.h"
#include "platform/base/maps.h"
#include "platform/base/variant.h"

#include <limits>
#include <optional>
#include <span>

// How the registry sees C++ types. Everything that works on described members (the script binding, JSON, copying,
// messages) takes a `ValueType` and a `void*`, so it is written once and instantiates no template per member.

enum class ValueKind : std::uint8_t
{
    Void,
    Bool,
    Integer,
    Enum,
    Float,
    Double,
    String,
    StringView, ///< Only ever an argument.
    Struct,     ///< A described value, such as a vector.
    Object,     ///< A `Ref<T>`.
    Type,       ///< A `const TypeInfo*`.
    Variant,
    Optional,
    List,
    Map,
    Callback,
    Event,
};

struct ValueType;

struct Parameter
{
    const ValueType* type;
    bool writable; ///< Taken by non-const reference.
    bool required; ///< An object taken by reference, which cannot be null.
};

struct Signature
{
    const ValueType* result;
    std::span<const Parameter> parameters;
};

/// Reaches into an optional (of zero or one items), a list or a map.
struct ContainerAccess
{
    std::size_t (*size)(const void* container);
    void* (*item)(void* container, std::size_t position);
    void (*resize)(void* container, std::size_t size); ///< Not for maps.

    // Maps only.
    const std::string& (*key)(const void* map, std::size_t position);
    void* (*find)(void* map, std::string_view key);
    void* (*insert)(void* map, std::string_view key);
    void (*erase)(void* map, std::string_view key);
};

struct ValueType
{
    ValueKind kind = ValueKind::Void;
    std::uint16_t size = 0;
    std::uint8_t dimensions = 0; ///< 2, 3 or 4 for the vector types, which convert to one another.

    void (*construct)(void* place) = nullptr;
    void (*destroy)(void* value) = nullptr; ///< Null when there is nothing to do.
    void (*assign)(void* to, const void* from) = nullptr;

    const std::type_info* described = nullptr;  ///< Enum, Struct, Object: the key into the registry.
    std::int64_t min = 0, max = 0;              ///< Integer, Enum.
    const ValueType* item = nullptr;            ///< Optional, List, Map.
    const ContainerAccess* container = nullptr; ///< Optional, List, Map.
    const Signature* signature = nullptr;       ///< Callback, Event.

    /// Integer, Enum. `Store` throws `RangeError` for a number that does not fit.
    std::int64_t Load(const void* value) const;
    void Store(void* value, std::int64_t number) const;

    /// Whether its default (false, empty, null) can stand for a missing value. Not so for numbers and structs.
    bool IsNullable() const;
    void Reset(void* value) const;
};

/// How the values of `T` travel: an object as its handle, anything else as itself.
template <class T, class Bare = std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>>
using Stored =
    std::conditional_t<std::derived_from<Bare, Object>, Ref<Bare>,
                       std::conditional_t<std::same_as<Bare, TypeInfo>, const TypeInfo*, std::remove_cvref_t<T>>>;

namespace Detail
{
template <class T>
constexpr ValueType MakeValueType();
}

template <class T>
inline constexpr ValueType ValueTypeOf = Detail::MakeValueType<T>();

namespace Detail
{
template <class T>
constexpr Parameter MakeParameter()
{
    constexpr bool indirect = !std::same_as<Stored<T>, std::remove_cvref_t<T>>;
    constexpr bool reference = std::is_lvalue_reference_v<T>;
    return {&ValueTypeOf<Stored<T>>, reference && !indirect && !std::is_const_v<std::remove_reference_t<T>>,
            reference && indirect};
}

template <class... P>
inline constexpr Parameter Parameters[] = {MakeParameter<P>()..., {}};

template <class R, class... P>
inline constexpr Signature SignatureOf{&ValueTypeOf<Stored<R>>, {Parameters<P...>, sizeof...(P)}};

template <class C>
inline constexpr ContainerAccess ListAccess{
    .size = [](const void* list) { return static_cast<const C*>(list)->size(); },
    .item = [](void* list, std::size_t position) -> void* { return &(*static_cast<C*>(list))[position]; },
    .resize = [](void* list, std::size_t size) { static_cast<C*>(list)->resize(size); },
};

template <class C>
inline constexpr ContainerAccess OptionalAccess{
    .size = [](const void* optional) -> std::size_t { return static_cast<const C*>(optional)->has_value(); },
    .item = [](void* optional, std::size_t) -> void* { return &**static_cast<C*>(optional); },
    .resize = [](void* optional, std::size_t size) { *static_cast<C*>(optional) = size ? C(std::in_place) : C(); },
};

template <class C>
inline constexpr ContainerAccess MapAccess{
    .size = [](const void* map) { return static_cast<const C*>(map)->size(); },
    .item = [](void* map, std::size_t position) -> void* { return &static_cast<C*>(map)->begin()[position].second; },
    .key = [](const void* map, std::size_t position) -> const std::string& {
        return static_cast<const C*>(map)->begin()[position].first;
    },
    .find = [](void* map, std::string_view key) -> void* { return static_cast<C*>(map)->Find(key); },
    .insert = [](void* map, std::string_view key) -> void* { return &(*static_cast<C*>(map))[key]; },
    .erase = [](void* map, std::string_view key) { static_cast<C*>(map)->Erase(key); },
};

template <class T>
constexpr ValueType Basics(ValueKind kind)
{
    ValueType type{.kind = kind, .size = sizeof(T)};
    type.construct = [](void* place) { new (place) T(); };
    type.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (!std::is_trivially_destructible_v<T>)
        type.destroy = [](void* value) { static_cast<T*>(value)->~T(); };
    return type;
}

template <class T>
constexpr ValueType IntegerType(ValueKind kind, const std::type_info* described = nullptr)
{
    ValueType type = Basics<T>(kind);
    type.described = described;
    type.min = std::numeric_limits<T>::min();
    type.max = sizeof(T) == 8 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<T>::max();
    return type;
}

template <class C, class Item>
constexpr ValueType ContainerType(ValueKind kind, const ContainerAccess& access)
{
    ValueType type = Basics<C>(kind);
    type.item = &ValueTypeOf<Item>;
    type.container = &access;
    return type;
}

template <class Base, class R, class... P>
constexpr ValueType FunctionType(ValueKind kind)
{
    static_assert((std::same_as<Stored<P>, std::remove_cvref_t<P>> && ...), "Pass objects to scripts as Ref<T>.");
    ValueType type = Basics<Base>(kind);
    type.signature = &SignatureOf<R, P...>;
    return type;
}

template <class T>
constexpr ValueType Compound(std::optional<T>*)
{
    return ContainerType<std::optional<T>, T>(ValueKind::Optional, OptionalAccess<std::optional<T>>);
}

template <class T>
constexpr ValueType Compound(std::vector<T>*)
{
    return ContainerType<std::vector<T>, T>(ValueKind::List, ListAccess<std::vector<T>>);
}

template <class T>
constexpr ValueType Compound(OrderedMap<T>*)
{
    return ContainerType<OrderedMap<T>, T>(ValueKind::Map, MapAccess<OrderedMap<T>>);
}

template <class R, class... P>
constexpr ValueType Compound(Callback<R(P...)>*)
{
    return FunctionType<CallbackBase, R, P...>(ValueKind::Callback);
}

template <class R, class... P>
constexpr ValueType Compound(Event<R(P...)>*)
{
    return FunctionType<EventBase, R, P...>(ValueKind::Event);
}

template <class T>
constexpr ValueType Compound(Ref<T>*)
{
    ValueType type = Basics<RefBase>(ValueKind::Object);
    type.described = &typeid(T);
    return type;
}

template <class T>
constexpr ValueType MakeValueType()
{
    if constexpr (std::is_void_v<T>)
        return {};
    else if constexpr (std::same_as<T, bool>)
        return Basics<T>(ValueKind::Bool);
    else if constexpr (std::is_integral_v<T>)
        return IntegerType<T>(ValueKind::Integer);
    else if constexpr (std::is_enum_v<T>)
        return IntegerType<std::underlying_type_t<T>>(ValueKind::Enum, &typeid(T));
    else if constexpr (std::same_as<T, float>)
        return Basics<T>(ValueKind::Float);
    else if constexpr (std::same_as<T, double>)
        return Basics<T>(ValueKind::Double);
    else if constexpr (std::same_as<T, std::string>)
        return Basics<T>(ValueKind::String);
    else if constexpr (std::same_as<T, std::string_view>)
        return Basics<T>(ValueKind::StringView);
    else if constexpr (std::same_as<T, const TypeInfo*>)
        return Basics<T>(ValueKind::Type);
    else if constexpr (std::same_as<T, Variant>)
        return Basics<T>(ValueKind::Variant);
    else if constexpr (requires(T* value) { Compound(value); }) // Also for what derives from one, as `Routine` does.
        return Compound(static_cast<T*>(nullptr));
    else
    {
        static_assert(std::is_class_v<T> && alignof(T) <= 8, "The registry cannot describe this type.");
        ValueType type = Basics<T>(ValueKind::Struct);
        type.described = &typeid(T);
        type.dimensions = std::same_as<T, Vector2> ? 2 : std::same_as<T, Vector3> ? 3 : std::same_as<T, Vector4> * 4;
        return type;
    }
}
} // namespace Detail

/// Default-made values of types known at run time, such as the arguments of one call. They live on the stack.
class ValueFrame
{
public:
    static constexpr std::size_t MaxValues = 20;

    ValueFrame() {} // Leaves the storage unwritten, which `= default` would not always do.
    ValueFrame(const ValueFrame&) = delete;

    ~ValueFrame()
    {
        while (count-- > 0)
            if (types[count]->destroy)
                types[count]->destroy(values[count]);
    }

    /// Null for `void`.
    void* Add(const ValueType& type)
    {
        if (type.kind == ValueKind::Void)
            return nullptr;
        if (count == MaxValues || used + type.size > sizeof storage) [[unlikely]]
            ThrowFull();

        void* value = storage + used;
        type.construct(value);
        used += (type.size + 7u) & ~7u;
        types[count] = &type;
        return values[count++] = value;
    }

    void* const* Values() const { return values; }

private:
    [[noreturn]] static void ThrowFull();

    std::size_t count = 0, used = 0;
    void* values[MaxValues];
    const ValueType* types[MaxValues];
    alignas(8) std::byte storage[1024];
};

/// Sets `value` from a variant. False, with `value` unchanged, when the variant's type does not fit.
bool AssignVariant(const ValueType& type, void* value, const Variant& from);

/// What a person would call the type: "integer", "Vector3", "list of string".
std::string NameOf(const ValueType& type);
