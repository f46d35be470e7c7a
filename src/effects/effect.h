#pragma once

#include "platform/base/event.h"
#include "platform/scene/scene_object.h"

/// The base of the components that give an object a life of its own.
class Effect : public Component
{
protected:
    Effect() = default;

    /// At creation, and at the first frame.
    virtual void SuperAwake() {}
    virtual void SuperStart() {}

    void OnCreate() override { SuperAwake(); }
    void OnFirstFrame() override { SuperStart(); }
};

/// An effect that tells when it has played. `Self` is the class that its events name as their sender.
template <class Self>
class PlayingEffect : public Effect
{
public:
    /// A handler answers true when it has taken the event.
    using EventPlayFinish = Event<bool(Ref<Self> sender)>;

    /// Each raises its event and gives the handlers' answer.
    virtual bool SuperOnOncePlayFinish() { return OnOncePlayFinish(static_cast<Self*>(this)); }
    virtual bool SuperOnAllPlayFinish() { return OnAllPlayFinish(static_cast<Self*>(this)); }

    EventPlayFinish OnOncePlayFinish, OnAllPlayFinish;

protected:
    /// Adds these members to the description of `Self`.
    template <class Builder>
    static Builder WithFinishEvents(Builder type)
    {
        return type.Event("OnOncePlayFinish", &PlayingEffect::OnOncePlayFinish)
            .Event("OnAllPlayFinish", &PlayingEffect::OnAllPlayFinish)
            .Method("SuperOnOncePlayFinish", &PlayingEffect::SuperOnOncePlayFinish)
            .Method("SuperOnAllPlayFinish", &PlayingEffect::SuperOnAllPlayFinish);
    }

    /// Each frame.
    virtual void SuperUpdate() {}

private:
    void OnFrame() override { SuperUpdate(); }
};
