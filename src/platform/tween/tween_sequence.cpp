/*
 * Plays a list of tweens as one. Steps are added until the sequence begins; from then on `Begin`
 * has laid them out on a common time line, and `Show` plays out the laps passed since the last
 * frame and seeks each step to its own time. The steps leave the player and the index when they
 * are added, and the sequence holds and drives them. Ending the sequence ends them too.
 */
#include "platform/tween/tween_sequence.h"

#include "platform/base/errors.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tween_player.h"

#include <algorithm>

namespace
{
constexpr int DeepestNesting = 16;

/// Of more laps than this within one frame, only the last ones are played.
constexpr std::int64_t MostLapsAtOnce = 100;

// As a time it takes a step to its end, and negated to its start, whatever the length.
constexpr double Forever = std::numeric_limits<double>::infinity();

class Interval final : public Tween
{
public:
    Interval(TweenIndex& index, float seconds) : Tween(index, seconds) {}
};

// Has no length, so it finishes as soon as forward time reaches it, and its completion callback is
// the action. Going backwards does not finish a tween and so does not run it. The second copy of
// the action serves the test for orphans.
class CallbackStep final : public Tween
{
public:
    CallbackStep(TweenIndex& index, Callback<void()> action) : Tween(index, 0), action(action)
    {
        OnComplete(std::move(action));
    }

private:
    bool IsOrphaned() const override { return action.callable.Get() && !action; }
    void Release() override { action = nullptr; }

    Callback<void()> action;
};
} // namespace

void TweenSequence::Describe(Registry& types)
{
    types.Class<TweenSequence, Tween>("TweenSequence")
        .Method("Append", &TweenSequence::Append)
        .Method("Join", &TweenSequence::Join)
        .Method("AppendInterval", &TweenSequence::AppendInterval)
        .Method("AppendCallback", &TweenSequence::AppendCallback);
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    return Append(State<TweenPlayer>().Start<Interval>(seconds));
}

TweenSequence& TweenSequence::AppendCallback(Callback<void()> callback)
{
    // `Append` would check this too late: a step already started but refused would stay with the
    // player and run its callback by itself.
    CheckOpen();
    return Append(State<TweenPlayer>().Start<CallbackStep>(std::move(callback)));
}

TweenSequence& TweenSequence::Add(Tween& step, bool joined)
{
    CheckOpen();
    CheckNewStep(step);
    steps.push_back({step, joined});
    // With a parent the step counts as over for the player, which drops it, while the list above
    // keeps it alive. `UpdateIndex` then takes it out of the index.
    step.parent = this;
    step.UpdateIndex();
    return *this;
}

void TweenSequence::CheckOpen() const
{
    if (IsDestroyed() || begun)
        throw InvalidOperationError("A sequence takes steps only until it begins.");
}

void TweenSequence::CheckNewStep(const Tween& step) const
{
    if (step.IsDestroyed() || step.begun || step.parent)
        throw ArgumentError("A step is a tween that has not begun and belongs to no sequence.");
    if (step.loops == Endless)
        throw ArgumentError("A step of a sequence cannot be endless; loop the sequence instead.");

    // Counts the levels below the step and then those from here outwards, which bounds every
    // recursion through the steps. A plain step has height 0 and a sequence of plain steps 1. As
    // the step has no parent, a circle can only arise when it is the outermost sequence around
    // this one, which the loop reaches.
    int levels = HeightOf(step);
    for (const Tween* outer = this; outer; outer = outer->parent)
    {
        if (outer == &step)
            throw ArgumentError("A sequence cannot contain itself.");
        if (++levels > DeepestNesting)
            throw ArgumentError("The sequences are nested too deeply.");
    }
}

int TweenSequence::HeightOf(const Tween& tween)
{
    const auto* sequence = dynamic_cast<const TweenSequence*>(&tween);
    if (!sequence)
        return 0;
    int tallest = 0;
    for (const Step& step : sequence->steps)
        tallest = std::max(tallest, HeightOf(*step.tween));
    return tallest + 1;
}

void TweenSequence::Begin()
{
    double slot = 0;
    for (Step& step : steps)
    {
        Tween& tween = *step.tween;
        // Ease and relativeness are passed down before an inner sequence begins, because it hands
        // them on to its own steps in turn.
        if (tween.ease == Ease::Unset)
            tween.ease = ease;
        tween.relative |= relative;

        // An inner sequence knows its length only once it has begun, which reads no start value yet.
        if (dynamic_cast<TweenSequence*>(&tween))
            tween.BeginOnce();

        // An appended step starts where all before it have ended, a joined one shares the slot of
        // the step before. From a duration of 0, append 1 second, then join 2 seconds with a delay
        // of 0.5: the joined step starts at 0.5, the duration becomes 2.5, and the next appended
        // step starts there.
        if (!step.joined)
            slot = duration;
        step.start = slot + tween.delay;
        duration = std::max(duration, step.start + tween.Length());
    }
}

void TweenSequence::Show(Moment moment, bool forward)
{
    // Plays the shown lap out to its edge, moves to the next and prepares it, until the wanted lap
    // is reached. A callback on the way may end the sequence.
    while (shownLap != moment.lap && !IsDestroyed())
    {
        const bool onward = shownLap < moment.lap;
        ShowLap(onward ? Forever : -Forever, onward);
        // Jumps over laps that are too many: from lap 0 to lap 500 the next one shown is 400.
        shownLap = std::clamp(shownLap + (onward ? 1 : -1), moment.lap - MostLapsAtOnce, moment.lap + MostLapsAtOnce);
        EnterLap(onward);
    }

    // The very end is not left to the rounding of the steps' times.
    ShowLap(forward && moment.time >= duration ? Forever : moment.time, forward);
}

void TweenSequence::ShowLap(double time, bool forward)
{
    // A lap that runs backwards mirrors both time and direction: 1 second into a lap of 3, the
    // steps are sought backwards to 2.
    if (RunsBackwards(shownLap))
        SeekSteps(duration - time, !forward);
    else
        SeekSteps(time, forward);
}

// A restarting sequence entering its next lap puts its steps back to their starts, last one first.
// An incremental one leaves everything where it is and counts that as the new start. A yoyo needs
// nothing, as its next lap sets out from where this one ended.
void TweenSequence::EnterLap(bool onward)
{
    if (loopType == LoopType::Incremental)
        CarryStepsOver(onward ? Place::Start : Place::End);
    else if (loopType != LoopType::Yoyo)
        SeekSteps(onward ? -Forever : Forever, !onward);
}

void TweenSequence::SeekSteps(double time, bool forward)
{
    // A callback may kill the sequence, which empties the list.
    for (std::size_t i = 0; i < steps.size(); ++i)
    {
        // The copy keeps the step alive when the list is emptied during the call. Backwards the
        // order is reversed, so that steps changing the same thing are undone last to first.
        const Step step = steps[forward ? i : steps.size() - 1 - i];
        // Going forward, a step whose time has not come is left alone, or it would begin and read
        // its start value too early.
        if (!forward || time >= step.start)
            step.tween->Seek(time - step.start, forward);
    }
}

void TweenSequence::Rebase(Moment moment)
{
    shownLap = moment.lap;
    // The end of a lap leaves the steps at their ends, unless it ran backwards: a yoyo of 2 laps
    // finishes with them at their starts.
    CarryStepsOver((moment.time > 0) != RunsBackwards(moment.lap) ? Place::End : Place::Start);
}

void TweenSequence::CarryStepsOver(Place edge)
{
    for (const Step& step : steps)
        step.tween->CarryOver(edge);
}

bool TweenSequence::IsOrphaned() const
{
    // A step that was killed by itself is passed over and does not end the sequence.
    const auto isOrphaned = [](const Step& step) { return step.tween && step.tween->IsOrphaned(); };
    return Tween::IsOrphaned() || std::any_of(steps.begin(), steps.end(), isOrphaned);
}

void TweenSequence::Release()
{
    // The list is emptied before the steps are killed, so that anything leading back here finds no
    // steps.
    for (const Step& step : std::exchange(steps, {}))
        step.tween->Kill();
}
