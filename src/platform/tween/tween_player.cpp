#include "platform/tween/tween_player.h"

#include "platform/base/prefetch.h"
#include "platform/scene/clock.h"
#include "platform/scene/engine.h"

TweenPlayer::TweenPlayer() : turn(Engine::Current().On(Stage::Tween).Subscribe([this] { Advance(); })) {}

TweenPlayer::~TweenPlayer()
{
    for (const Ref<Tween>& tween : tweens)
        tween->Kill();
}

namespace
{
/// How many tweens ahead of the one that steps each stage of fetching from memory works.
constexpr std::size_t Ahead = 8;

/// What a step reads of a tween: its own fields and those of its kind, which few kinds have many of.
constexpr std::size_t TweenBytes = sizeof(Tween) + CacheLine;
} // namespace

void TweenPlayer::Advance()
{
    const auto isOver = [](const Ref<Tween>& tween) { return !tween || tween->parent; };
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();

    bool anyOver = false;
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
    {
        // Many tweens move as many objects, all over the heap, and each object leads to others. What a step touches
        // is fetched ahead of its turn in stages, each reaching through what the one before has brought.
        if (i + 3 * Ahead < count)
            Prefetch(tweens[i + 3 * Ahead].Get(), TweenBytes);
        if (i + 2 * Ahead < count)
            tweens[i + 2 * Ahead]->PrefetchTarget();
        if (i + Ahead < count)
            tweens[i + Ahead]->PrefetchWatchers();
        if (!isOver(tweens[i]))
            tweens[i]->Advance(tweens[i]->unscaled ? unscaled : scaled);
        anyOver |= isOver(tweens[i]);
    }
    if (anyOver)
        std::erase_if(tweens, isOver);
}
