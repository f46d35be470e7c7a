#pragma once

#include "platform/animation/animation_clip.h"
#include "platform/scene/component.h"

/// How far one object has got with one clip. The clip itself is shared and never changes.
class ClipState final : public Object
{
public:
    static void Describe(Registry& types);

    explicit ClipState(AnimationClip& clip);

    const Ref<AnimationClip>& Clip() const { return clip; }
    const std::string& Name() const { return clip->Name(); }
    float Length() const { return clip->Length(); }

    /// Seconds played. It counts on through the laps of a looping clip, and past the end of another.
    float Time() const { return static_cast<float>(time); }

    /// Events at exactly that time are still to come. Throws `ArgumentError` for a time that is not finite.
    void SetTime(float value);

    /// The same in lengths of the clip: 1 or more once it has played to its end.
    float NormalizedTime() const;
    void SetNormalizedTime(float value) { SetTime(value * Length()); }

    /// Never true for a looping clip.
    bool IsOver() const;

    /// Disables it and takes it back to where it starts, without showing that pose.
    void Stop();

    /// Unlike the clip's own events, which go to every component of the object, this one goes to `receiver` alone and
    /// only from this state.
    void AddEvent(Component& receiver, ClipEvent event);

    void Show(SceneObject& root) const;

    /// Moves on, shows the pose and sends the events it passed, each at most once. A clip that comes to its end is
    /// disabled first, so a handler can start it again. A handler that moves or stops it cancels the later events.
    void Advance(SceneObject& root, float seconds);

    float speed = 1; ///< A negative speed plays it backwards, without events.
    bool enabled = false;

private:
    struct AddressedEvent
    {
        ClipEvent event;
        std::optional<Ref<Component>> receiver;
    };

    struct DueEvent : AddressedEvent
    {
        double time; ///< With the laps before it.
    };

    std::vector<DueEvent> EventsBetween(double from, double to) const;
    void Send(const std::vector<DueEvent>& due, SceneObject& root);

    Ref<AnimationClip> clip;
    std::vector<AddressedEvent> events;
    double time = 0;
    double eventsSentUpTo = 0;
    unsigned jumps = 0; ///< How often its time was set.
};
