#include "packs/loading/coroutine_executor.h"

#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

void CoroutineExecutor::Describe(Registry& types)
{
    types.Class<CoroutineExecutor, Component>("CoroutineExecutor")
        .Field("DoneCallback", &CoroutineExecutor::DoneCallback)
        .NotSaved()
        .Static("Create", &Create)
        .Method("Do", &CoroutineExecutor::Do);
}

Ref<CoroutineExecutor> CoroutineExecutor::Create(const Ref<Waitable>& ao, Callback<void()> callback)
{
    const auto executor = SceneObject::Create("CoroutineExecutor")->AddComponent<CoroutineExecutor>();
    executor->Do(ao, std::move(callback));
    return executor;
}

void CoroutineExecutor::OnCreate()
{
    // Not at the first frame: the scene that it waits for may open before that.
    Owner().SurviveSceneLoads();
}

void CoroutineExecutor::Do(const Ref<Waitable>& ao, Callback<void()> callback)
{
    DoneCallback = std::move(callback);
    StartRoutine(Await(ao));
}

Routine CoroutineExecutor::Await(Ref<Waitable> ao)
{
    try
    {
        co_await ao;
    }
    catch (const std::exception& failure)
    {
        Log::Exception(failure);
    }

    Destroy(Owner()); // At the end of the frame, whatever the callback does.
    DoneCallback();
}
