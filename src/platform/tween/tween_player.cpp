#include "platform/tween/tween_player.h"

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
constexpr std::size_t Ahead = 8;
} // namespace

void TweenPlayer::Advance()
{
    const auto isOver = [](const Ref<Tween>& tween) { return !tween || tween->parent; };
    const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();

    bool anyOver = false;
    for (std::size_t i = 0, count = tweens.size(); i < count; ++i)
    {
        // Many tweens move as many objects, all over the heap: each is fetched some steps ahead of its turn.
        if (i + 2 * Ahead < count)
            __builtin_prefetch(tweens[i + 2 * Ahead].Get());
        if (const Tween* next = i + Ahead < count ? tweens[i + Ahead].Get() : nullptr)
            __builtin_prefetch(next->target.Untyped());
        if (!isOver(tweens[i]))
            tweens[i]->Advance(tweens[i]->unscaled ? unscaled : scaled);
        anyOver |= isOver(tweens[i]);
    }
    if (anyOver)
        std::erase_if(tweens, isOver);
}
