/*
 * Turns the value that a script yields into a routine that waits once and then makes the callback.
 */
#include "shell/scripting/coroutine_runner.h"

#include "platform/reflect/registry.h"

namespace
{
Routine AwaitThenCall(Ref<Object> awaited, Callback<void()> callback)
{
    if (const auto waitable = awaited.As<Waitable>(); waitable && !waitable->IsDone())
        co_await waitable;
    else if (const auto wait = awaited.As<WaitForSeconds>())
        co_await Seconds(wait->seconds);
    else
        co_await NextFrame();
    callback();
}
} // namespace

void Coroutine_Runner::Describe(Registry& types)
{
    types.Class<Coroutine_Runner, Component>("Coroutine_Runner")
        .Method("YieldAndCallback", &Coroutine_Runner::YieldAndCallback);
}

void Coroutine_Runner::YieldAndCallback(const Variant& to_yield, Callback<void()> callback)
{
    const Ref<Object>* object = to_yield.Get<Ref<Object>>();
    // A value that holds no object is passed on as null, which matches neither kind of wait and so
    // takes the one-frame branch.
    StartRoutine(AwaitThenCall(object ? *object : nullptr, std::move(callback)));
}
