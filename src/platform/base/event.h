#pragma once

#include "platform/base/callback.h"

#include <vector>

/// Keeps a handler subscribed for as long as it lives. It may outlive the event.
class [[nodiscard]] Subscription
{
public:
    Subscription() = default;
    explicit Subscription(Ref<Callable> handler) : handler(std::move(handler)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription();

private:
    Ref<Callable> handler;
};

/// What all `Event`s share, for code that learns the signature only at run time.
class EventBase
{
public:
    void Add(CallbackBase handler);

    /// Removes the last handler that equals `handler`. A raise that is under way still calls it.
    void Remove(const CallbackBase& handler);

    void Clear() { handlers = nullptr; }

    /// Whether raising would call anything.
    explicit operator bool() const;

protected:
    /// Replaced rather than changed, so a raise needs no copy.
    struct Snapshot : Object
    {
        std::vector<CallbackBase> list;
    };

    Ref<Snapshot> handlers;

private:
    Ref<Snapshot> CopyOfLiveHandlers() const;
};

template <class Signature>
class Event;

/// A multicast event. Handlers run in order; the last answer is the result, and no handler gives `R{}`.
/// A handler's failure ends the raise and reaches the raiser.
template <class R, class... Parameters>
class Event<R(Parameters...)> : public EventBase
{
public:
    using Handler = Callback<R(Parameters...)>;

    /// `Add(lambda)` or `Add({this, &Class::Method})`.
    void Add(Handler handler) { EventBase::Add(std::move(handler)); }
    void Remove(const Handler& handler) { EventBase::Remove(handler); }

    Subscription Subscribe(Handler handler)
    {
        Add(handler);
        return Subscription(handler.callable);
    }

    R operator()(Parameters... arguments) const
    {
        if constexpr (std::is_void_v<R>)
            ForEachHandler([&](const Handler& handler) { handler(arguments...); });
        else
        {
            R result{};
            ForEachHandler([&](const Handler& handler) { result = handler(arguments...); });
            return result;
        }
    }

    template <class Visit>
    void ForEachHandler(Visit visit) const
    {
        if (const Ref<Snapshot> snapshot = handlers)
            for (const CallbackBase& handler : snapshot->list)
                if (handler)
                    visit(Handler(handler));
    }
};
