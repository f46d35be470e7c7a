#pragma once

#include "platform/base/callback.h"
#include "platform/scene/component.h"

/// Lets scripts wait for something and then be called back.
class Coroutine_Runner final : public Component
{
public:
    static void Describe(Registry& types);

    /// `to_yield` is a routine, which is started, another `Waitable` or a `WaitForSeconds`. Anything else, and what is
    /// done already, is a wait of one frame.
    void YieldAndCallback(const Variant& to_yield, Callback<void()> callback);
};
