#include "platform/animation/animator.h"

#include "platform/animation/animation_schedule.h"
#include "platform/base/log.h"
#include "platform/reflect/registry.h"
#include "platform/scene/scene_object.h"

#include <algorithm>

namespace
{
const AnimatorState* FindState(const AnimatorLayer& layer, std::string_view name)
{
    auto found = std::ranges::find(layer.states, name, &AnimatorState::name);
    if (found == layer.states.end())
        found = std::ranges::find_if(
            layer.states, [&](const AnimatorState& state) { return state.clip && state.clip->Name() == name; });
    return found == layer.states.end() ? nullptr : &*found;
}

/// Converts either way between a share of the clip and a share of its play, which may begin at the clip's end.
float AsPlayed(const ClipState& playback, float share)
{
    return playback.speed < 0 ? 1 - share : share;
}
} // namespace

void Animator::Describe(Registry& types)
{
    types.Struct<AnimatorState>("AnimatorState", Scripts::Hidden)
        .Field("name", &AnimatorState::name)
        .Field("clip", &AnimatorState::clip)
        .Field("speed", &AnimatorState::speed)
        .Field("next", &AnimatorState::next);

    types.Struct<AnimatorLayer>("AnimatorLayer", Scripts::Hidden).Field("states", &AnimatorLayer::states);

    types.Class<Animator, Component>("Animator")
        .Field("layers", &Animator::layers, Scripts::Hidden)
        .Field("speed", &Animator::speed)
        .Method("Play", &Animator::Play)
        .Defaults(0, 0)
        .Method("Advance", &Animator::Advance)
        .Method("CurrentState", &Animator::CurrentState)
        .Defaults(0)
        .Method("CurrentClip", &Animator::CurrentClip)
        .Defaults(0)
        .Method("NormalizedTime", &Animator::NormalizedTime)
        .Defaults(0);
}

bool Animator::Play(std::string_view state, int layer, float normalizedTime)
{
    const AnimatorState* found = layer >= 0 && layer < std::ssize(layers) ? FindState(layers[layer], state) : nullptr;
    if (!found)
    {
        Log::Warning(fmt::format("The animator of \"{}\" has no state \"{}\" in layer {}", Name(), state, layer));
        return false;
    }

    Position entered = PositionIn(*found, normalizedTime);
    if (const Ref<ClipState> left = PositionOf(layer).playback)
        left->Stop();
    positions[layer] = std::move(entered);
    return true;
}

void Animator::Advance(float seconds)
{
    // An event's handler may enter another state or destroy the object.
    for (int layer = 0; layer < std::ssize(layers) && !IsDestroyed(); ++layer)
    {
        const Position position = PositionOf(layer);
        if (!position.playback)
            continue;

        position.playback->Advance(Owner(), seconds * speed);
        if (!position.next.empty() && position.playback->IsOver() && PositionOf(layer).playback == position.playback)
        {
            positions[layer].next.clear();
            Play(position.next, layer);
        }
    }
}

std::string Animator::CurrentState(int layer)
{
    return PositionOf(layer).state;
}

Ref<AnimationClip> Animator::CurrentClip(int layer)
{
    const Ref<ClipState> playback = PositionOf(layer).playback;
    return playback ? playback->Clip() : nullptr;
}

float Animator::NormalizedTime(int layer)
{
    const Ref<ClipState> playback = PositionOf(layer).playback;
    return playback ? AsPlayed(*playback, playback->NormalizedTime()) : 0;
}

void Animator::OnEnable()
{
    turn = State<AnimationSchedule>().Add([this](float seconds) { Advance(seconds); });
}

Animator::Position Animator::PositionIn(const AnimatorState& state, float normalizedTime)
{
    if (!state.clip)
        return {state.name, {}, nullptr};

    const Ref<ClipState> playback = New<ClipState>(*state.clip);
    playback->speed = state.speed;
    playback->SetNormalizedTime(AsPlayed(*playback, normalizedTime));
    return {state.name.empty() ? state.clip->Name() : state.name, state.next, playback};
}

Animator::Position Animator::PositionOf(int layer)
{
    if (layer < 0 || layer >= std::ssize(layers))
        return {};

    while (std::ssize(positions) <= layer)
    {
        const std::vector<AnimatorState>& states = layers[positions.size()].states;
        positions.push_back(states.empty() ? Position() : PositionIn(states.front(), 0));
    }
    return positions[layer];
}
