#pragma once

#include "platform/tween/tween.h"

/// Plays tweens, waits and callbacks one after another or side by side. It is filled before it begins.
///
/// A tween that becomes a step is no longer found by its target or id: give those to the sequence, which has neither at
/// first. The sequence ends silently with the target of any step. It lends its ease to the steps that have none, and
/// makes them all relative when it is relative. Callbacks run whenever it passes them going forwards.
class TweenSequence final : public Tween
{
public:
    static void Describe(Registry& types);

    explicit TweenSequence(TweenIndex& index) : Tween(index, 0) {}

    /// After everything so far. The step's own delay comes on top.
    TweenSequence& Append(Tween& step) { return Add(step, false); }

    /// Together with what was appended last.
    TweenSequence& Join(Tween& step) { return Add(step, true); }

    TweenSequence& AppendInterval(float seconds);

    /// The sequence also ends with the object or the script environment that the callback belongs to.
    TweenSequence& AppendCallback(Callback<void()> callback);

private:
    struct Step
    {
        Ref<Tween> tween;
        bool joined = false;
        double start = 0; ///< Seconds into a lap, after the step's delay.
    };

    void Begin() override;
    void Show(Moment moment, bool forward) override;
    void Rebase(Moment moment) override;
    bool IsOrphaned() const override;
    void Release() override;

    TweenSequence& Add(Tween& step, bool joined);
    void CheckOpen() const;
    void CheckNewStep(const Tween& step) const;
    static int HeightOf(const Tween& tween);
    void ShowLap(double time, bool forward);
    void EnterLap(bool onward);
    void CarryStepsOver(Place edge);
    void SeekSteps(double time, bool forward);

    std::vector<Step> steps;
    std::int64_t shownLap = 0;
};
