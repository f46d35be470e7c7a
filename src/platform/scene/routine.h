#pragma once

#include "platform/base/object.h"

#include <coroutine>
#include <exception>
#include <vector>

class Registry;

/// Something that takes frames to finish. `co_await` on its handle asks once a frame, and goes straight on when it is
/// done already or the handle is null.
class Waitable : public Object
{
public:
    static void Describe(Registry& types);

    virtual bool IsDone() const = 0;
};

/// What a script hands over to wait for some scaled time, counted from when the wait begins.
struct WaitForSeconds final : Object
{
    explicit WaitForSeconds(float seconds) : seconds(seconds) {}

    float seconds;
};

/// A wait for time or for a stage of the frame. All but `EndOfFrame` last at least until the next frame.
struct Wait
{
    enum class Until
    {
        Time,
        EndOfFrame,
    };

    Until until = Until::Time;
    float seconds = 0;
};

inline Wait NextFrame()
{
    return {};
}

inline Wait Seconds(float seconds)
{
    return {Wait::Until::Time, seconds};
}

/// After the cameras and `OnGui` of this frame.
inline Wait EndOfFrame()
{
    return {Wait::Until::EndOfFrame};
}

/// The state behind a `Routine`.
class Coroutine final : public Waitable
{
public:
    explicit Coroutine(std::coroutine_handle<> frame) : frame(frame) {}
    ~Coroutine() override;

    /// Whether it has ended, failed or been stopped.
    bool IsDone() const override { return done; }

    /// Also stops the routine it awaits. A routine that stops itself runs on to its next `co_await`.
    void Stop();

private:
    friend class Component;
    friend class Routine;
    friend class RoutineSchedule;

    /// Runs to the next wait; when that ends it, goes on with the routines that awaited it.
    void Continue();
    void Run();
    void ReleaseFrame();

    // Each answers whether the routine has to suspend.
    bool Await(Wait wait);
    bool Await(const Ref<Waitable>& waitable);
    void RethrowFailureOfChild();

    std::coroutine_handle<> frame;
    Coroutine* parent = nullptr;
    Ref<Coroutine> child;
    std::exception_ptr failure;
    bool started = false, running = false, done = false;
};

/// Work that is spread over frames: a C++20 coroutine that can `co_await` a `Wait`, a `Ref` of a `Waitable`, or another
/// routine. Nothing runs until `Component::StartRoutine` or a `co_await` starts it. The failure of an awaited routine
/// is rethrown in the one that awaits it; that of the outermost is logged.
///
/// A routine takes its parameters by value and is never a lambda with captures. One that is a method of an `Object`
/// keeps that object's memory alive.
class [[nodiscard]] Routine : public Ref<Coroutine>
{
public:
    using Ref::Ref;

    bool IsRunning() const { return *this && !Get()->IsDone(); }

    /// Nothing for an empty handle.
    void Stop() const
    {
        if (*this)
            Get()->Stop();
    }

    class promise_type
    {
    public:
        promise_type() = default;

        template <std::derived_from<Object> Self, class... Rest>
        explicit promise_type(Self& self, const Rest&...) : self(const_cast<std::remove_const_t<Self>*>(&self))
        {}

        Routine get_return_object()
        {
            coroutine = new Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
            return Routine(coroutine);
        }

        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { coroutine->failure = std::current_exception(); }

        template <class Awaited>
        struct Awaiter
        {
            Coroutine& coroutine;
            Awaited awaited;

            bool await_ready() const { return false; }
            bool await_suspend(std::coroutine_handle<>) { return coroutine.Await(awaited); }
            void await_resume() { coroutine.RethrowFailureOfChild(); }
        };

        Awaiter<Wait> await_transform(Wait wait) { return {*coroutine, wait}; }
        Awaiter<Ref<Waitable>> await_transform(Ref<Waitable> waitable) { return {*coroutine, std::move(waitable)}; }

    private:
        Coroutine* coroutine = nullptr;
        Ref<Object> self;
    };
};

/// The handle of a routine that has been started. Unlike that of one that has not, it may be dropped.
struct StartedRoutine : Routine
{
    StartedRoutine(Routine routine) : Routine(std::move(routine)) {}
};

/// The routines that wait, in the order they began to. Only the engine runs it.
class RoutineSchedule
{
public:
    void ResumeDue();
    void ResumeAtEndOfFrame();

private:
    friend class Coroutine;

    struct Sleeper
    {
        Ref<Coroutine> coroutine;
        int frame = 0; ///< In which it began to wait.
        double time = 0;
        Ref<Waitable> waitable;

        bool IsDue() const;
    };

    std::vector<Sleeper> sleepers;
    std::vector<Ref<Coroutine>> atEndOfFrame;
};
