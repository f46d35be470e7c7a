#pragma once

#include "platform/base/object.h"

#include <type_traits>

/// What a `Callback` calls: C++ code, or a function of a script.
class Callable : public Object
{
public:
    /// Each argument points at a value of its parameter's type; `result` at a value to assign to, if there is one.
    virtual void Call(void* const* arguments, void* result) = 0;

    /// An inert callable counts as none: its subscription, its object or its script environment has ended.
    virtual bool IsInert() const { return IsDestroyed(); }

    virtual bool IsSameAs(const Callable& other) const { return this == &other; }

    void Cancel() { MarkDestroyed(); }
};

/// What all `Callback`s share, for code that learns the signature only at run time.
struct CallbackBase
{
    Ref<Callable> callable;

    explicit operator bool() const { return callable && !callable->IsInert(); }

    bool operator==(const CallbackBase& other) const
    {
        return callable == other.callable || (callable && other.callable && callable->IsSameAs(*other.callable));
    }
};

template <class Signature>
class Callback;

/// A function value that C++ or a script supplies. Calling an empty or inert one does nothing and answers `R{}`.
/// Where scripts can supply it, objects are passed as `Ref<T>`.
template <class R, class... Parameters>
class Callback<R(Parameters...)> : public CallbackBase
{
public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    explicit Callback(CallbackBase untyped) : CallbackBase(std::move(untyped)) {}

    /// Equal only to its own copies.
    template <class Function>
        requires(!std::derived_from<Function, CallbackBase> && std::is_invocable_r_v<R, Function&, Parameters...>)
    Callback(Function function) : CallbackBase{new FunctionCall<Function>(std::move(function))}
    {}

    /// Equal to any callback of the same object and method, and inert once the object is destroyed.
    template <std::derived_from<Object> T, class Method>
    Callback(T* object, Method method) : CallbackBase{new MethodCall<T, Method>(object, method)}
    {}

    R operator()(Parameters... arguments) const
    {
        if (!*this)
            return R();

        const Ref<Callable> running = callable; // The call may reassign this very callback.
        void* const pointers[] = {const_cast<void*>(static_cast<const void*>(&arguments))..., nullptr};
        if constexpr (std::is_void_v<R>)
            running->Call(pointers, nullptr);
        else
        {
            R result{};
            running->Call(pointers, &result);
            return result;
        }
    }

private:
    template <class Function>
    static void Apply(Function&& function, void* const* arguments, void* result)
    {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_void_v<R>)
                function(*static_cast<std::remove_reference_t<Parameters>*>(arguments[I])...);
            else
                *static_cast<R*>(result) =
                    function(*static_cast<std::remove_reference_t<Parameters>*>(arguments[I])...);
        }(std::index_sequence_for<Parameters...>());
    }

    template <class Function>
    struct FunctionCall final : Callable
    {
        explicit FunctionCall(Function function) : function(std::move(function)) {}
        void Call(void* const* arguments, void* result) override { Apply(function, arguments, result); }

        Function function;
    };

    template <class T, class Method>
    struct MethodCall final : Callable
    {
        MethodCall(T* object, Method method) : object(object), method(method) {}
        bool IsInert() const override { return IsDestroyed() || !object; }

        void Call(void* const* arguments, void* result) override
        {
            Apply([&](auto&... values) { return (*object.*method)(values...); }, arguments, result);
        }

        bool IsSameAs(const Callable& other) const override
        {
            const auto* twin = dynamic_cast<const MethodCall*>(&other);
            return twin && twin->object == object && twin->method == method;
        }

        Ref<T> object;
        Method method;
    };
};
