/*
 * Builds blinking out of tween sequences, one per picture widget of an object. The fixed variant
 * lets the tween library repeat its sequence. The two random ones build a single cycle at a time
 * and have CycleEnd call them again with a reduced `loop`, so that each cycle draws new times.
 * With no picture widget no sequence is made, and the chain ends there.
 */
#include "core/widgets/blinks.h"

#include "core/objects/object_search.h"
#include "platform/reflect/registry.h"
#include "platform/tween/tweens.h"
#include "platform/ui/picture_widgets.h"

#include <functional>

namespace GameShared
{
namespace
{
using GameUtils::NumberRange;

std::vector<Ref<Widget>> PicturesOf(const Ref<SceneObject>& obj)
{
    // Either search may find nothing; the empty references are then removed, so zero, one or two
    // widgets remain and callers need no null check.
    std::vector<Ref<Widget>> widgets{GameUtils::FindComponent<TextureWidget>(obj),
                                     GameUtils::FindComponent<SpriteWidget>(obj)};
    std::erase_if(widgets, std::logical_not());
    return widgets;
}

TweenSequence& Switching(const Ref<Widget>& widget, float wait1, float wait2, float alpha1, float alpha2)
{
    TweenSequence& sequence = Tweens::Sequence();
    // Ties the sequence to the widget, which its callbacks go on using after this function has
    // returned.
    sequence.EndWith(widget);
    return sequence.AppendInterval(wait1)
        .AppendCallback([=] { widget->SetAlpha(alpha1); })
        .AppendInterval(wait2)
        .AppendCallback([=] { widget->SetAlpha(alpha2); });
}

/// What the sequences of one cycle run at their ends. The one that is number `awaited` to end starts the next cycle, if
/// `loop` leaves one.
Callback<void()> CycleEnd(std::size_t awaited, int loop, Callback<void(int loop)> startCycle)
{
    // The sequences of a cycle must share this one counter, as `awaited` is compared with the ends
    // of all of them. With `loop` = 2 the cycles run with 2, 1 and 0 left, three in all; Endless
    // is passed on unchanged.
    return [=, ended = std::size_t{0}]() mutable {
        if (++ended == awaited && (loop > 0 || loop == Tween::Endless))
            startCycle(loop > 0 ? loop - 1 : loop);
    };
}
} // namespace

void DoTweenVisibleAlpha(const Ref<SceneObject>& obj, float interval1, float interval2, float alpha1, float alpha2,
                         int loop)
{
    for (const Ref<Widget>& widget : PicturesOf(obj))
        Switching(widget, interval1, interval2, alpha1, alpha2).SetLoops(loop);
}

void DoTweenVisibleAlpha1st(const Ref<SceneObject>& obj, const Ref<NumberRange>& range1, const Ref<NumberRange>& range2,
                            float alpha1, float alpha2, int loop)
{
    // Each widget has waits of its own, so the cycle lasts until the slower one is through.
    const std::vector<Ref<Widget>> widgets = PicturesOf(obj);
    const Callback<void()> onEnd = CycleEnd(
        widgets.size(), loop, [=](int left) { DoTweenVisibleAlpha1st(obj, range1, range2, alpha1, alpha2, left); });
    for (const Ref<Widget>& widget : widgets)
        Switching(widget, range1->Get(), range2->Get(), alpha1, alpha2).OnComplete(onEnd);
}

void DoTweenVisibleAlpha2nd(const Ref<SceneObject>& obj, const Ref<NumberRange>& range1, const Ref<NumberRange>& range2,
                            float alpha1, float alpha2, int loop)
{
    // The sequences below take the object itself as their id, so it must exist.
    if (!obj)
        return;

    // Drawn once for both widgets, which therefore stay in step. A draw of 1 from `range2` gives
    // half a second for each fade.
    const float wait = range1->Get(), fadeTime = range2->Get() / 2;
    const Callback<void()> onEnd =
        CycleEnd(1, loop, [=](int left) { DoTweenVisibleAlpha2nd(obj, range1, range2, alpha1, alpha2, left); });
    for (const Ref<Widget>& widget : PicturesOf(obj))
    {
        Tweens::Sequence()
            .AppendInterval(wait)
            .Append(Tweens::FadeColor(*widget, alpha1, fadeTime).SetEase(Ease::InSine))
            .Append(Tweens::FadeColor(*widget, alpha2, fadeTime).SetEase(Ease::InSine))
            .SetId(*obj)
            .OnComplete(onEnd);
    }
}
} // namespace GameShared

void DescribeBlinks(Registry& types)
{
    types.Statics("GameShared")
        .Static("DoTweenVisibleAlpha", &GameShared::DoTweenVisibleAlpha)
        .Static("DoTweenVisibleAlpha1st", &GameShared::DoTweenVisibleAlpha1st)
        .Static("DoTweenVisibleAlpha2nd", &GameShared::DoTweenVisibleAlpha2nd);
}
