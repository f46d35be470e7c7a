/*
 * Wraps functions, member functions, lambdas and field pointers so that all can be called through
 * one untyped signature. The Bind functions deduce the result and parameter types, store the
 * target in a Thunk and pair it with a matching Signature. When called, Caller restores the types,
 * takes each argument through Pass and stores the result through Return. Field thunks instead
 * return the field's address and use neither arguments nor result.
 */
#pragma once

#include "platform/base/state.h"
#include "platform/reflect/type_info.h"

// Turns C++ members into `Thunk`s. Only registry.h needs this.
namespace Detail
{
// An empty one stands for an absent setter; its call tests false and its signature is null.
struct Bound
{
    Thunk call;
    const Signature* signature = nullptr;
};

template <class T>
T& Self(void* self)
{
    // The pointer was made from an Object*, and the Object part of a T need not lie at its start.
    // Casting straight from void* to T* could therefore give a wrong address.
    if constexpr (std::derived_from<T, Object>)
        return *static_cast<T*>(static_cast<Object*>(self));
    else
        return *static_cast<T*>(self);
}

/// The stored argument, in the form that a parameter of type `P` takes.
template <class P>
decltype(auto) Pass(void* argument)
{
    auto& stored = *static_cast<Stored<P>*>(argument);
    // The parentheses make this return a reference to the stored value, so what a function writes
    // to a non-const reference stays in the caller's frame.
    if constexpr (std::same_as<Stored<P>, std::remove_cvref_t<P>>)
        return (stored);
    else if constexpr (std::is_pointer_v<P>)
        return stored.Get();
    else
        return *stored;
}

template <class R>
void Return(void* result, R&& value)
{
    // A described type is returned by address, so it must outlive the call.
    if constexpr (std::same_as<std::remove_cvref_t<R>, TypeInfo>)
        *static_cast<const TypeInfo**>(result) = &value;
    else
        *static_cast<Stored<R>*>(result) = std::forward<R>(value);
}

template <class T, class Function, class R, class Indexes, class... P>
struct Caller;

/// `T` is the type of `self`, or `void` for a static.
template <class T, class Function, class R, std::size_t... I, class... P>
struct Caller<T, Function, R, std::index_sequence<I...>, P...>
{
    static R Call(Function function, [[maybe_unused]] void* self, [[maybe_unused]] void* const* arguments)
    {
        if constexpr (std::is_void_v<T>)
            return function(Pass<P>(arguments[I])...);
        else if constexpr (std::is_member_function_pointer_v<Function>)
            return (Self<T>(self).*function)(Pass<P>(arguments[I])...);
        else
            return function(Self<T>(self), Pass<P>(arguments[I])...);
    }

    static void* Run(const Thunk& thunk, void* self, void* const* arguments, [[maybe_unused]] void* result)
    {
        if constexpr (std::is_void_v<R>)
            Call(thunk.As<Function>(), self, arguments);
        else
            Return(result, Call(thunk.As<Function>(), self, arguments));
        // Null, because the result went to `result`; only field thunks return an address.
        return nullptr;
    }
};

template <class T, class R, class... P, class Function>
Bound Bind(Function function)
{
    // Strictly less, because a caller's frame holds the result beside the arguments: if the limit
    // were 8, seven parameters would be the most.
    static_assert(sizeof...(P) < ValueFrame::MaxValues);
    return {Thunk::Of(function, &Caller<T, Function, R, std::index_sequence_for<P...>, P...>::Run),
            &SignatureOf<R, P...>};
}

template <class Function>
concept Lambda = std::is_class_v<Function>;

template <class T, class R, class Owner, class... P>
Bound BindMethod(R (Owner::*method)(P...))
{
    return Bind<T, R, P...>(method);
}

template <class T, class R, class Owner, class... P>
Bound BindMethod(R (Owner::*method)(P...) const)
{
    return Bind<T, R, P...>(method);
}

// The receiver is left out of the signature, as it comes from `self` and not from the arguments.
template <class T, class R, class Receiver, class... P>
Bound BindMethod(R (*function)(Receiver, P...))
{
    return Bind<T, R, P...>(function);
}

template <class T>
Bound BindMethod(Lambda auto lambda)
{
    // The plus sign turns the lambda into a function pointer, which compiles only if it captures
    // nothing.
    return BindMethod<T>(+lambda);
}

template <class T>
Bound BindMethod(std::nullptr_t)
{
    return {};
}

template <class R, class... P>
Bound BindStatic(R (*function)(P...))
{
    return Bind<void, R, P...>(function);
}

Bound BindStatic(Lambda auto lambda)
{
    return BindStatic(+lambda);
}

inline Bound BindStatic(std::nullptr_t)
{
    return {};
}

template <class T, class Field>
Thunk BindField(Field field)
{
    return Thunk::Of(field, [](const Thunk& thunk, void* self, void* const*, void*) -> void* {
        return &(Self<T>(self).*thunk.As<Field>());
    });
}

template <class Value, class Holder>
Thunk BindStateField(Value Holder::*field)
{
    // The holder is looked up on each call, so it need not exist when the field is described.
    return Thunk::Of(field, [](const Thunk& thunk, void*, void* const*, void*) -> void* {
        return &(State<Holder>().*thunk.As<Value Holder::*>());
    });
}

// Being a plain function, it can be bound like any other static. Arguments taken by value are
// moved on into the new object.
template <class T, class... P>
Stored<T> Construct(P... arguments)
{
    if constexpr (std::derived_from<T, Object>)
        return New<T>(std::forward<P>(arguments)...);
    else
        return T{std::forward<P>(arguments)...};
}

template <class... P>
struct OverloadPicker
{
    // The parameters are fixed and the rest is deduced, so only an overload with exactly these
    // parameters matches.
    template <class R>
    constexpr auto operator()(R (*function)(P...)) const
    {
        return function;
    }

    template <class R, class Owner>
    constexpr auto operator()(R (Owner::*method)(P...)) const
    {
        return method;
    }

    template <class R, class Owner>
    constexpr auto operator()(R (Owner::*method)(P...) const) const
    {
        return method;
    }
};
} // namespace Detail
