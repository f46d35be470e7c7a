#pragma once

#include "effects/effect.h"
#include "platform/animation/clip_player.h"

/// Plays the clips of a `ClipPlayer`, and raises `OnOncePlayFinish` at the end of each.
/// A clip name that is empty or unknown stands for the first clip.
class AnimationControlBase : public PlayingEffect<AnimationControlBase>
{
public:
    static void Describe(Registry& types);

    /// False when there is no clip to play.
    virtual bool StartAnimation(std::string_view clipName);

    /// Here an empty name stands for every clip.
    virtual void StopAnimation(std::string_view name);

    /// Shows the clip's first pose; with `enableState` it plays on from there.
    virtual void ResetInit(std::string_view clipName, bool enableState);

    /// Something for a clip's own events to call.
    virtual void SuperAnimationPlayFinish(std::string_view /*clipName*/) {}

    std::vector<std::string> m_animationNameArray; ///< Filled at creation.
    float m_playSpeed = 1;                         ///< Only kept for scripts to read.
    bool m_activePlay = false;                     ///< It plays at the first frame.

protected:
    void SuperAwake() override;
    void SuperStart() override;

    Ref<ClipPlayer> m_animation; ///< By default the object's own.

private:
    /// Plays the clip that the name stands for; null when there is none.
    Ref<ClipState> PlayClip(std::string_view clipName);
};
