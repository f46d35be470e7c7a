#pragma once

#include "platform/base/callback.h"
#include "platform/scene/component.h"

/// Waits for one operation or routine, calls back, and destroys its own object. It survives scene loads.
class CoroutineExecutor final : public Component
{
public:
    static void Describe(Registry& types);

    /// An executor on a new object.
    static Ref<CoroutineExecutor> Create(const Ref<Waitable>& ao, Callback<void()> callback);

    /// With nothing to wait for, it calls back at once.
    void Do(const Ref<Waitable>& ao, Callback<void()> callback);

    Callback<void()> DoneCallback;

private:
    void OnCreate() override;
    Routine Await(Ref<Waitable> ao);
};
