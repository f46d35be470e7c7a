#pragma once

#include "effects/effect.h"
#include "platform/animation/animator.h"

/// Starts and stops an `Animator` through its speed. It freezes the animator at creation, when that must be showing a
/// clip.
class AnimatorControlBase : public PlayingEffect<AnimatorControlBase>
{
public:
    static void Describe(Registry& types);

    struct ControlAttribute final : Object
    {
        std::string stateName;
        float delay = 0;
    };

    using EventStatePlayFinish = Event<void(Ref<AnimatorControlBase> sender, std::string param)>;

    /// False without an animator.
    virtual bool StartAnimator();
    virtual void StopAnimator();

    /// Shows that moment of a clip at once. An empty name stands for the clip that the animator showed first.
    virtual void ResetInit(std::string_view clipName, int layer, float normalizedTime);

    /// Something for a clip's own events to call.
    virtual void SuperStatePlayFinish(const std::string& param) { OnStatePlayFinish(this, param); }

    EventStatePlayFinish OnStatePlayFinish;
    float m_playSpeed = 1;
    std::string m_stateName;                      ///< To replay; by default the first clip's name.
    bool m_activePlay = false;                    ///< It plays at the first frame.
    std::vector<Ref<ControlAttribute>> m_control; ///< Only kept for scripts to read.

protected:
    void SuperAwake() override;

    Ref<Animator> m_animator; ///< By default the object's own.

private:
    void OnFirstFrame() override;

    std::string m_fristAnimationName;
};
