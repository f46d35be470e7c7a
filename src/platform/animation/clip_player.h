#pragma once

#include "platform/animation/clip_state.h"
#include "platform/base/event.h"

/// Plays the clips of a list on its object, by name. They stand still while it is disabled or the object inactive.
class ClipPlayer final : public Component
{
public:
    static void Describe(Registry& types);

    std::vector<Ref<AnimationClip>> Clips() const;
    void SetClips(const std::vector<Ref<AnimationClip>>& clips);
    void AddClip(AnimationClip& clip);

    /// One for each clip, in the order of the list.
    const std::vector<Ref<ClipState>>& States() const { return states; }

    /// Null when it has no clip of that name.
    Ref<ClipState> GetState(std::string_view name) const;

    /// Stops the other clips. A clip that is under way goes on; one that is over starts again. False, and nothing
    /// changes, when it has no clip of that name.
    bool Play(std::string_view name);

    /// An empty name stands for every clip. The object keeps its pose.
    void Stop(std::string_view name = {});
    bool IsPlaying(std::string_view name = {}) const;

    /// Shows the playing clips' pose now, rather than in their next turn.
    void Sample();

    /// Plays the first clip whenever it is enabled.
    bool playOnEnable = false;

private:
    void OnEnable() override;
    void OnDisable() override { turn = {}; }

    void Advance(float seconds);
    std::vector<Ref<ClipState>> PlayingStates() const;

    std::vector<Ref<ClipState>> states;
    Subscription turn;
};
