/*
 * Holds an event's handlers in a snapshot that adding and removing replace with a new one, so a
 * raise under way keeps walking the list it began with. Each replacement also leaves out handlers
 * that have become inert. Ending a subscription only cancels its handler, which needs no access to
 * the event.
 */
#include "platform/base/event.h"

#include <algorithm>

Subscription& Subscription::operator=(Subscription&& other) noexcept
{
    const Subscription ending(std::exchange(handler, std::move(other.handler)));
    return *this;
}

Subscription::~Subscription()
{
    if (handler)
        handler->Cancel();
}

void EventBase::Add(CallbackBase handler)
{
    if (!handler)
        return;
    handlers = CopyOfLiveHandlers();
    handlers->list.push_back(std::move(handler));
}

void EventBase::Remove(const CallbackBase& handler)
{
    handlers = CopyOfLiveHandlers();
    std::vector<CallbackBase>& list = handlers->list;
    // The search runs backwards, and a reverse iterator's `base()` lies one past its element,
    // hence `next`. From A, B, A, removing A leaves A, B.
    if (const auto found = std::find(list.rbegin(), list.rend(), handler); found != list.rend())
        list.erase(std::next(found).base());
}

EventBase::operator bool() const
{
    return handlers && std::ranges::any_of(handlers->list, &CallbackBase::operator bool);
}

Ref<EventBase::Snapshot> EventBase::CopyOfLiveHandlers() const
{
    Ref<Snapshot> copy = New<Snapshot>();
    if (handlers)
        std::ranges::copy_if(handlers->list, std::back_inserter(copy->list), &CallbackBase::operator bool);
    return copy;
}
