#pragma once

#include "effects/tweens/alpha_cycle.h"

/// Cross-fades the widgets of two groups of objects in turn. The next wait begins when the last object has faded, so
/// the cycle ends when that one has no widget.
class Tween03 final : public AlphaCycle
{
public:
    static void Describe(Registry& types);

    using Group = std::vector<Ref<SceneObject>>;

    void PlayTween();
    void PlayTween(const Ref<SceneObject>& obj, float alpha, float t, bool isLastOne);
    void ActiveAndSetAlpha(Group array, float alpha, bool active);
    void StopAllTween();

    Group m_group1;
    float m_group1StartAlpha = 1; ///< A negative one leaves the group as the scene has it.
    Group m_group2;
    float m_group2StartAlpha = 0; ///< Here a positive one does.
    bool m_group1Visible = true;

private:
    void SuperStart() override;
};
