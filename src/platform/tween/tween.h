#pragma once

#include "platform/base/callback.h"
#include "platform/base/variant.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_index.h"

class Registry;

enum class LoopType
{
    Restart,
    Yoyo,        ///< Every second lap runs backwards.
    Incremental, ///< Every lap makes the same change from where the last one ended.
};

/// A change over time; tweens.h makes them. A tween plays by itself and reads its start value when it begins, after its
/// delay. Once it has completed or been killed its handles test false, and calling it does nothing.
///
/// It ends silently when its target, an object that is its id, or the object given to `EndWith` is destroyed. A plain
/// reference to it is good until the tweens next take their turn; keep a `Ref` for longer.
class Tween : public Object
{
public:
    static void Describe(Registry& types);

    static constexpr int Endless = -1;

    Tween& SetEase(Ease value);

    /// Seconds before the first lap.
    Tween& SetDelay(float seconds);

    /// How many laps it plays: 0 counts as 1, and any negative count as `Endless`.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);

    /// Its end value is counted from its start value.
    Tween& SetRelative(bool value = true);

    /// It ignores the time scale.
    Tween& SetUnscaled(bool value = true);

    /// `Tweens::Kill` and `Tweens::Complete` find it by its target or its id: an object, an integer or a text.
    Tween& SetTarget(const Ref<Object>& object);
    Tween& SetId(const Variant& value);
    Tween& SetId(Object& object) { return SetId(&object); }

    /// Ties its life to an object by which it cannot be found.
    Tween& EndWith(const Ref<Object>& object);

    /// Replaces the callback. Its failure is logged.
    Tween& OnComplete(Callback<void()> callback);

    bool IsActive() const { return !IsDestroyed() && !IsOrphaned(); }

    /// Ends it where it stands, without its callback.
    void Kill();

    /// Jumps to the end and runs the callback. An endless tween plays on, and so does a step of a sequence.
    void Complete();

protected:
    /// A point of its play.
    struct Moment
    {
        std::int64_t lap = 0;
        double time = 0; ///< Seconds since the lap began.
    };

    Tween(TweenIndex& index, float seconds);

    virtual void Begin() {}

    /// Time runs backwards, rather than `forward`, only for the steps of a looping sequence.
    virtual void Show(Moment /*moment*/, bool /*forward*/) {}

    /// From now on, what is there counts as what it shows at `moment`.
    virtual void Rebase(Moment /*moment*/) {}

    /// Whether something it cannot play without is gone.
    virtual bool IsOrphaned() const;

    /// Lets go of whatever may lead back to it.
    virtual void Release() {}

    /// The first asks for what its next step changes to be brought into the cache without waiting for it, the second
    /// for what those objects tell of a change. The player calls each some steps ahead of the tween's turn, the second
    /// once what the first asked for has come.
    virtual void PrefetchTarget() const {}
    virtual void PrefetchWatchers() const {}

    bool RunsBackwards(std::int64_t lap) const { return loopType == LoopType::Yoyo && lap % 2 == 1; }

    double duration; ///< Of one lap, in seconds.
    Ease ease = Ease::Unset;
    LoopType loopType = LoopType::Restart;
    bool relative = false;

private:
    friend class TweenPlayer;
    friend class TweenSequence;

    enum class Place
    {
        Start,
        Between,
        End,
    };

    void Advance(float seconds);
    void Play(double time);
    void BeginOnce();

    /// Shows what belongs to `time` seconds after its delay, and finishes when that is its end.
    void Seek(double time, bool forward);
    Moment MomentAt(double time) const;
    Moment LastMoment() const { return {loops - 1, duration}; }
    double Length() const { return duration * loops; }
    void Finish();

    /// Goes to its start or its end without changing what it shows.
    void CarryOver(Place edge);
    void UpdateIndex();

    TweenIndex& index;
    TweenIndex::Entry byTarget, byId;
    Ref<Object> target, companion;
    Variant id;
    Callback<void()> onComplete;
    Tween* parent = nullptr; ///< The sequence that plays it.
    double delay = 0, elapsed = 0;
    std::int64_t lap = 0;
    int loops = 1;
    Place place = Place::Start;
    bool unscaled = false, begun = false, completing = false;
};
