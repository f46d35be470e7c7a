#include "platform/scene/engine.h"

#include "platform/base/files.h"
#include "platform/base/scoped_value.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"
#include "platform/scene/hook_schedule.h"
#include "platform/scene/lifetimes.h"
#include "platform/scene/screen.h"
#include "platform/scene/world.h"

#include <cstdlib>

namespace
{
struct RunningEngine
{
    Engine* engine = nullptr;
};
} // namespace

void Mailbox::Post(std::function<void()> work)
{
    const std::lock_guard lock(mutex);
    mail.push_back(std::move(work));
}

void Mailbox::Deliver()
{
    std::unique_lock lock(mutex);
    const std::vector<std::function<void()>> arrived = std::exchange(mail, {});
    lock.unlock();

    for (const std::function<void()>& work : arrived)
        Guarded(work);
}

Engine::Engine(EngineOptions given, const std::function<void(Registry&)>& describe)
    : options(std::move(given)), log(options.echoLog), store(options.dataFolder + "/preferences.json")
{
    CreateFolder(TemporaryCacheFolder());
    if (options.headless)
        KeepOutOfTheUsersFolders();

    // What everything else relies on is made first, and so ends last.
    State<RunningEngine>().engine = this;
    State<Screen>() = {options.screenWidth, options.screenHeight};
    State<Clock>();
    Registry& types = State<Registry>();
    State<Lifetimes>();
    State<HookSchedule>();
    State<RoutineSchedule>();
    State<World>();
    describe(types);
}

Engine::~Engine()
{
    TellComponents([](Component& component) { component.OnApplicationQuit(); });
    State<World>().Clear();
    State<Lifetimes>().DestroyEverything();
    Guarded([&] { store.Save(); });

    for (Event<void()>& stage : stages)
        stage.Clear();
    log.Deliver();
    log.OnEntry.Clear();
}

void Engine::KeepOutOfTheUsersFolders() const
{
    // The sound library would probe the sound servers even for a device in memory, and the graphics driver keep its
    // compiled shaders in the user's cache; it keeps them in the engine's instead, since switched off it would give out
    // no linked programs to keep. Both read these at their first use, which may come on a worker: they are set before
    // the engine has any.
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("MESA_SHADER_CACHE_DIR", (TemporaryCacheFolder() + "/driver").c_str(), 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "false", 1);
}

Engine& Engine::Current()
{
    return *::State<RunningEngine>().engine;
}

void Engine::Step(float realDelta)
{
    HookSchedule& hooks = State<HookSchedule>();
    RoutineSchedule& routines = State<RoutineSchedule>();
    State<Clock>().BeginFrame(realDelta);

    log.Deliver();
    mailbox->Deliver();
    RunStage(Stage::Input);
    hooks.RunFirstFrames();
    RunPhysicsSteps();

    RunStage(Stage::Touch);
    hooks.Run(FrameHook::Frame);
    routines.ResumeDue();
    RunStage(Stage::Tween);
    RunStage(Stage::Animation);
    hooks.Run(FrameHook::LateFrame);

    RunStage(Stage::Render);
    hooks.Run(FrameHook::Gui);
    RunStage(Stage::Overlay);
    routines.ResumeAtEndOfFrame();

    State<Lifetimes>().EndFrame();
    RunStage(Stage::Present);
}

void Engine::RunPhysicsSteps()
{
    Clock& clock = State<Clock>();
    const ScopedValue stepping(clock.inPhysicsStep, true);
    while (clock.TakePhysicsStep())
    {
        State<HookSchedule>().Run(FrameHook::PhysicsStep);
        RunStage(Stage::Physics);
    }
}

void Engine::SetFocus(bool value)
{
    if (std::exchange(focused, value) == value)
        return;

    TellComponents([&](Component& component) { component.OnApplicationFocus(value); });
    if (!value)
        Guarded([&] { store.Save(); });
}

void Engine::TellComponents(const std::function<void(Component&)>& notice)
{
    for (const Ref<SceneObject>& object : State<World>().ActiveObjects())
        if (object)
            for (const Ref<Component>& component : object->GetComponents<Component>())
                if (component && component->IsCreated())
                    Guarded([&] { notice(*component); });
}
