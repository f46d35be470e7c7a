#pragma once

#include "platform/animation/clip_state.h"
#include "platform/base/event.h"

struct AnimatorState
{
    std::string name; ///< It also answers to the name of its clip.
    Ref<AnimationClip> clip;
    float speed = 1;  ///< A negative one plays the clip from its end to its start.
    std::string next; ///< The state that follows when the clip is over; without one it stays on its last pose.
};

struct AnimatorLayer
{
    std::vector<AnimatorState> states;
};

/// A state machine of clips. Each layer is always in one of its states, from the start in the first; where two layers
/// drive the same member, the later one wins.
class Animator final : public Component
{
public:
    static void Describe(Registry& types);

    /// Enters a state at that share of its play; the pose shows at the next `Advance`. False, with a warning, when
    /// the layer has no such state.
    bool Play(std::string_view state, int layer = 0, float normalizedTime = 0);

    /// Plays on by `seconds` times `speed`, as it does by itself each frame while it is enabled.
    void Advance(float seconds);

    /// For a layer that is missing or shows no clip these answer empty, null and 0.
    std::string CurrentState(int layer = 0);
    Ref<AnimationClip> CurrentClip(int layer = 0);

    /// 1 or more once the clip has played to its end.
    float NormalizedTime(int layer = 0);

    std::vector<AnimatorLayer> layers;
    float speed = 1;

private:
    /// Where a layer stands.
    struct Position
    {
        std::string state, next;
        Ref<ClipState> playback;
    };

    void OnCreate() override { Advance(0); }
    void OnEnable() override;
    void OnDisable() override { turn = {}; }

    static Position PositionIn(const AnimatorState& state, float normalizedTime);
    Position PositionOf(int layer);

    std::vector<Position> positions; ///< By layer; filled on demand, since others may ask before it is created.
    Subscription turn;
};
