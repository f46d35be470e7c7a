#pragma once

#include "platform/base/event.h"
#include "platform/base/state.h"
#include "platform/tween/tween.h"

/// Owns the tweens and advances them once a frame, oldest first: `State<TweenPlayer>()`.
class TweenPlayer
{
public:
    TweenPlayer();
    ~TweenPlayer();

    /// A tween that starts while the others advance waits for the next frame.
    template <std::derived_from<Tween> T, class... Arguments>
    T& Start(Arguments&&... arguments)
    {
        const Ref<T> tween = New<T>(index, std::forward<Arguments>(arguments)...);
        tweens.push_back(tween);
        return *tween;
    }

    const TweenIndex& Index() const { return index; }

private:
    void Advance();

    TweenIndex index;
    std::vector<Ref<Tween>> tweens;
    Subscription turn;
};
