/*
 * Carries a tween from its delay through its laps to its end. `Advance` adds up the frame times
 * and, once the delay is over, passes the rest through `Play` to `Seek`, which begins the tween,
 * turns the time into a lap and a time within it, and has the kind show that moment. A sequence
 * calls `Seek` on its steps directly with its own time, which may run backwards. `place` remembers
 * an edge already reached, so that seeking further the same way does nothing. `Kill` is the end of
 * every tween that plays by itself, whether completed, failed or orphaned.
 */
#include "platform/tween/tween.h"

#include "platform/base/errors.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"

#include <algorithm>
#include <cmath>

namespace
{
/// Never negative and always finite.
double ToSeconds(float value)
{
    // The comparison fails for a value that is not a number, which gives 0. Infinity is cut to the
    // largest float, because `MomentAt` would otherwise multiply 0 laps by it and get no number.
    return value > 0 ? std::min(value, std::numeric_limits<float>::max()) : 0;
}

bool IsGone(const Ref<Object>& object)
{
    // Tells a reference whose object was destroyed from one that was never set; a tween without a
    // target is not orphaned.
    return object.Get() && !object;
}
} // namespace

void Tween::Describe(Registry& types)
{
    types.Class<Tween>("Tween")
        .Constant("Endless", Endless)
        .Method("SetEase", &Tween::SetEase)
        .Method("SetDelay", &Tween::SetDelay)
        .Method("SetLoops", &Tween::SetLoops)
        .Defaults(LoopType::Restart)
        .Method("SetRelative", &Tween::SetRelative)
        .Defaults(true)
        .Method("SetUnscaled", &Tween::SetUnscaled)
        .Defaults(true)
        .Method("SetTarget", &Tween::SetTarget)
        .Method("SetId", Overload<const Variant&>(&Tween::SetId))
        .Method("EndWith", &Tween::EndWith)
        .Method("OnComplete", &Tween::OnComplete)
        .Method("IsActive", &Tween::IsActive)
        .Method("Kill", &Tween::Kill)
        .Method("Complete", &Tween::Complete);
}

Tween::Tween(TweenIndex& index, float seconds) : duration(ToSeconds(seconds)), index(index) {}

Tween& Tween::SetEase(Ease value)
{
    ease = value;
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    delay = ToSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type)
{
    // A sequence adds up the lengths of its steps, and an endless one has none. `CheckNewStep`
    // refuses those made endless before they are added.
    if (count < 0 && parent)
        throw ArgumentError("A step of a sequence cannot be endless; loop the sequence instead.");
    loops = count < 0 ? Endless : std::max(count, 1);
    loopType = type;
    return *this;
}

Tween& Tween::SetRelative(bool value)
{
    relative = value;
    return *this;
}

Tween& Tween::SetUnscaled(bool value)
{
    unscaled = value;
    return *this;
}

Tween& Tween::SetTarget(const Ref<Object>& object)
{
    // `Kill` has taken an ended tween out of the index, which holds plain pointers, so it must not
    // be filed again.
    if (!IsDestroyed())
    {
        target = object;
        UpdateIndex();
    }
    return *this;
}

Tween& Tween::SetId(const Variant& value)
{
    // Null is let through and takes the id away.
    if (!value.IsNull() && !TweenIndex::IsKey(value))
        throw ArgumentError("The id of a tween is an object, an integer or a text.");
    if (!IsDestroyed())
    {
        id = value;
        UpdateIndex();
    }
    return *this;
}

Tween& Tween::EndWith(const Ref<Object>& object)
{
    if (!IsDestroyed())
        companion = object;
    return *this;
}

Tween& Tween::OnComplete(Callback<void()> callback)
{
    if (!IsDestroyed())
        onComplete = std::move(callback);
    return *this;
}

void Tween::Kill()
{
    if (IsDestroyed())
        return;
    // Marked first, so that a call that comes back here during `Release` returns at once. The
    // fields are cleared before `UpdateIndex`, which goes by them.
    MarkDestroyed();
    target = companion = nullptr;
    id = {};
    onComplete = nullptr;
    UpdateIndex();
    Release();
}

// Infinite time lies past any end, so a tween still in its delay begins and finishes here too.
// `completing` stops a callback run on the way from starting this again.
void Tween::Complete()
{
    if (IsDestroyed() || parent || loops == Endless || completing)
        return;
    completing = true;
    Play(std::numeric_limits<double>::infinity());
    completing = false;
}

bool Tween::IsOrphaned() const
{
    const Ref<Object>* idObject = id.Get<Ref<Object>>();
    return IsGone(target) || IsGone(companion) || (idObject && IsGone(*idObject));
}

void Tween::Advance(float seconds)
{
    elapsed += seconds;
    // What goes beyond the delay is not lost: with a delay of 1 and 1.25 seconds elapsed, it plays
    // at 0.25. Until then nothing calls `Seek`, so orphans are looked for here.
    if (elapsed >= delay)
        Play(elapsed - delay);
    else if (IsOrphaned())
        Kill();
}

void Tween::Play(double time)
{
    if (!Guarded([&] { Seek(time, true); }))
        Kill();
}

void Tween::BeginOnce()
{
    // The flag is set before `Begin` runs, so a call from within it does not begin the tween
    // twice.
    if (!std::exchange(begun, true))
        Begin();
}

void Tween::Seek(double time, bool forward)
{
    if (IsDestroyed() || place == (forward ? Place::End : Place::Start))
        return;
    if (IsOrphaned())
    {
        // A sequence cannot play on without what a step needs, so the outermost one is ended with
        // all it holds.
        Tween* root = this;
        while (root->parent)
            root = root->parent;
        return root->Kill();
    }
    BeginOnce();

    const bool atStart = !forward && time <= 0;
    const bool atEnd = !atStart && loops != Endless && time >= Length();
    // Running backwards, the time has not yet come down into this tween, so it keeps showing its
    // end.
    if (atEnd && !forward)
        return;

    // `MomentAt` reads the lap and place of the previous step, so both are updated only
    // afterwards.
    const Moment moment = atStart ? Moment() : atEnd ? LastMoment() : MomentAt(time);
    lap = moment.lap;
    place = atStart ? Place::Start : Place::Between;
    if (!IsDestroyed())
        Show(moment, forward);
    // `Show` may have led to a `Kill`, after which the completion callback must not run.
    if (atEnd && !IsDestroyed())
        Finish();
}

Tween::Moment Tween::MomentAt(double time) const
{
    // Laps too short to be counted, as those of an endless loop of no length, come one a frame.
    constexpr double ShortestLap = 1e-6;
    if (duration < ShortestLap)
        return {lap + (place == Place::Between && loops == Endless), duration};

    // With laps of 2 seconds, time 5 is lap 2 at 1 second. Rounding could put the remainder just
    // below 0.
    const double laps = std::floor(time / duration);
    return {static_cast<std::int64_t>(laps), std::max(time - laps * duration, 0.0)};
}

void Tween::Finish()
{
    place = Place::End;
    // Copied because `Kill` clears it. The callback thus runs when the tween has already ended; a
    // step is not killed, as its sequence may play it again.
    const Callback<void()> callback = onComplete;
    if (!parent)
        Kill();
    Guarded(callback);
}

void Tween::CarryOver(Place edge)
{
    place = edge;
    Rebase(edge == Place::Start ? Moment() : LastMoment());
}

void Tween::UpdateIndex()
{
    // A step is filed under no key, so a search finds the sequence and not its parts.
    index.File(byTarget, *this, parent ? Variant() : Variant(target));
    index.File(byId, *this, parent ? Variant() : id);
}
