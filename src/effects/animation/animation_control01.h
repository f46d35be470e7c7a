#pragma once

#include "effects/animation/animation_control_base.h"

/// Plays the first clip in bursts with pauses between them, without end.
/// See random_ranges.h for the ranges and their flags.
class AnimationControl01 final : public AnimationControlBase
{
public:
    static void Describe(Registry& types);

    float GetPlayInterval() const;

    /// Starts a burst.
    void PlayAnimation();

    /// Also cancels the next burst.
    void StopAnimation(std::string_view name) override;
    bool SuperOnOncePlayFinish() override;

    Vector2 m_playInterval{3, 5};
    bool m_randomPlayInterval = true;
    Vector2 m_playLoops{1, 2}; ///< Plays in a burst.
    bool m_randomPlayLoops = true;

    /// The first burst waits a little. Otherwise it comes at once, and is one play.
    bool m_firstRandomTimePlay = true;
    Vector2 m_fristRandomPlayInterval{0.2f, 1};

private:
    void SuperStart() override;

    int m_loopsCounts = 0, m_currentLoopsCounts = 0;
};
