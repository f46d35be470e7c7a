#pragma once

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

/// Moves a number, a vector or a colour that is reached through a getter and a setter.
template <class T>
class ValueTween : public EasedTween
{
public:
    ValueTween(TweenIndex& index, Callback<T()> get, Callback<void(T)> set, T to, float seconds)
        : EasedTween(index, seconds), to(to), get(std::move(get)), set(std::move(set))
    {}

protected:
    void Begin() override
    {
        from = get();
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

    void Apply(Progress progress) final { set(ValueAt(progress)); }

    void Anchor(Progress progress) final
    {
        const T shift = get() - ValueAt(progress);
        from = from + shift;
        to = to + shift;
    }

    bool IsOrphaned() const final { return Tween::IsOrphaned() || !get || !set; }

    void Release() final
    {
        get = nullptr;
        set = nullptr;
    }

    Callback<T()> get;
    Callback<void(T)> set;
};
