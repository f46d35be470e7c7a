#pragma once

#include "platform/base/prefetch.h"
#include "platform/tween/tween.h"

#include <optional>

/// A tween that moves something along a way, as its ease and its loops say.
class EasedTween : public Tween
{
protected:
    /// How far the way has been gone.
    struct Progress
    {
        float share = 0; ///< From 0 to 1, and beyond for the eases that overshoot.
        float laps = 0;  ///< The whole ways that an incremental loop has behind it.
    };

    using Tween::Tween;

    virtual void Apply(Progress progress) = 0;

    /// Moves the whole way so that it leads through the present value at `progress`.
    virtual void Anchor(Progress progress) = 0;

private:
    void Show(Moment moment, bool forward) final
    {
        // Not in `Rebase` already: the steps before this one change the value in between.
        if (const std::optional<Progress> at = std::exchange(anchor, std::nullopt))
            Anchor(*at);
        Apply(ProgressAt(moment, forward));
    }

    void Rebase(Moment moment) final { anchor = ProgressAt(moment, false); }

    Progress ProgressAt(Moment moment, bool forward) const
    {
        const float time = duration > 0 ? static_cast<float>(moment.time / duration) : forward;
        return {Evaluate(ease, RunsBackwards(moment.lap) ? 1 - time : time),
                loopType == LoopType::Incremental ? static_cast<float>(moment.lap) : 0};
    }

    std::optional<Progress> anchor;
};

/// Reaches the value of a `ValueTween` through a getter and a setter.
template <class T>
struct CallbackAccess
{
    Callback<T()> get;
    Callback<void(T)> set;

    T Read() const { return get(); }
    void Write(T value) const { set(value); }
    bool IsGone() const { return !get || !set; }
    void Prefetch() const
    {
        ::Prefetch(get.callable.Get(), CacheLine);
        ::Prefetch(set.callable.Get(), CacheLine);
    }
    void PrefetchWatchers() const {}
};

/// Moves a number, a vector or a colour that it reaches through `Access`: a `CallbackAccess`, or another type with the
/// same members whose default value lets go of what it reached.
template <class T, class Access = CallbackAccess<T>>
class ValueTween : public EasedTween
{
public:
    ValueTween(TweenIndex& index, Access access, T to, float seconds)
        : EasedTween(index, seconds), to(to), access(std::move(access))
    {}

protected:
    void Begin() override
    {
        from = access.Read();
        if (relative)
            to = from + to;
    }

    /// A straight line, unless overridden.
    virtual T PointAt(float share) const { return Lerp(from, to, share); }

    T from{}, to;

private:
    T ValueAt(Progress progress) const
    {
        const T value = progress.share == 1 ? to : PointAt(progress.share);
        return progress.laps == 0 ? value : value + (to - from) * progress.laps;
    }

    void Apply(Progress progress) final { access.Write(ValueAt(progress)); }

    void Anchor(Progress progress) final
    {
        const T shift = access.Read() - ValueAt(progress);
        from = from + shift;
        to = to + shift;
    }

    bool IsOrphaned() const final { return Tween::IsOrphaned() || access.IsGone(); }
    void Release() final { access = {}; }
    void PrefetchTarget() const final { access.Prefetch(); }
    void PrefetchWatchers() const final { access.PrefetchWatchers(); }

    Access access;
};
