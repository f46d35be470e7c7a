#pragma once

#include "platform/base/variant.h"
#include "platform/scene/engine_object.h"
#include "platform/scene/routine.h"

#include <array>
#include <memory>
#include <string_view>

class SceneObject;
class Transform;

/// The hooks that the frame loop calls again and again.
enum class FrameHook
{
    PhysicsStep,
    Frame,
    LateFrame,
    Gui,
};
inline constexpr std::size_t FrameHookCount = 4;

class Component;

/// Logs a failure of the component's hook with the component's type and its object, and, where a null handle failed,
/// with the fields of that type that are not set: what the author of a scene has to mend.
void LogHookFailure(const Component& component, const std::exception& failure);

/// Runs a hook of the component; a failure is logged by `LogHookFailure` instead of passed on.
template <class Action>
void GuardedHook(const Component& component, Action&& action)
{
    try
    {
        action();
    }
    catch (const std::exception& failure)
    {
        LogHookFailure(component, failure);
    }
}

/// A piece of behaviour on a scene object. The engine logs a failure of any hook and goes on.
/// Include scene_object.h to use the templates.
class Component : public EngineObject
{
public:
    static void Describe(Registry& types);

    ~Component() override;

    /// These throw `NullReferenceError` once the component is destroyed, and cannot be used in a constructor.
    SceneObject& Owner() const;
    Transform& GetTransform() const;
    template <class T>
    Ref<T> GetComponent() const;

    /// The name is the owner's.
    const std::string& Name() const override;
    void SetName(std::string value) override;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);

    /// Whether `OnCreate` has been called.
    bool IsCreated() const { return created; }

    /// True between `OnEnable` and `OnDisable`.
    bool IsActiveAndEnabled() const { return running; }

    /// Runs the routine to its first wait and returns it. It ends when the object is deactivated or the component is
    /// destroyed; disabling the component does not end it. On an inactive object it is refused with an error line.
    StartedRoutine StartRoutine(Routine routine);
    void StopAllRoutines();

    /// Calls a described method without arguments after `delay` seconds, also while inactive or disabled.
    void CallLater(std::string_view method, float delay);

    /// The same, and again every `interval` seconds, at most once a frame; only once when `interval` is not positive.
    void CallRepeating(std::string_view method, float delay, float interval);

    /// An empty name stands for every method.
    void CancelCalls(std::string_view method = {});
    bool HasPendingCall(std::string_view method = {}) const;

protected:
    Component();

    /// Inside `AddComponent` or `Instantiate`, or when an inactive object first becomes active. Also when disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}

    /// Once, at the start of the first frame that finds it enabled. No frame hook is called before it.
    virtual void OnFirstFrame() {}
    virtual void OnDisable() {}

    /// Only for a component that was created.
    void OnDestroy() override {}

    /// The object, or one of its ancestors, has got another parent. Only for a component that was created.
    virtual void OnParentChanged() {}

    /// For the created components of active objects.
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class HookSchedule;
    friend class SceneObject;
    friend class Transform;

    // The defaults take the component off the hook's list, which is why an override cannot call them.
    virtual void OnPhysicsStep();
    virtual void OnFrame();
    virtual void OnLateFrame();
    virtual void OnGui();

    /// Makes the calls that the present flags of component and owner ask for.
    void Refresh();
    void Dismantle() override;
    void RunOnDestroy();
    void Detach();
    void Run(FrameHook hook);
    void SkipFromNowOn(FrameHook hook);
    Routine RepeatCall(std::string method, float delay, float interval);

    struct Tasks;
    Tasks& GetTasks();

    SceneObject* owner = nullptr;
    std::unique_ptr<Tasks> tasks;
    std::array<int, FrameHookCount> hookSlots{-1, -1, -1, -1};
    std::array<bool, FrameHookCount> lacksHook{};
    bool enabled = true;
    bool created = false;
    bool running = false;
    bool hadFirstFrame = false;
};
