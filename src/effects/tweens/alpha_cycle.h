#pragma once

#include "effects/effect.h"

/// What `Tween02` and `Tween03` share: wait, change some widgets' alpha, and wait again, without end.
/// See random_ranges.h for the ranges and their flags.
class AlphaCycle : public Effect
{
public:
    static void Describe(Registry& types);

    /// Waits, then calls the subclass's "PlayTween" by name.
    void StartTween();

    Vector2 m_alphaChangeInterval{3, 8};
    bool m_randomAlphaChangeInterval = true;
    Vector2 m_alphaChangeTime{0.1f, 0.1f}; ///< Of one fade.
    bool m_randomAlphaChangeTime = false;
    bool m_autoStart = true;

protected:
    static constexpr std::string_view PlayMethod = "PlayTween";

    AlphaCycle() = default;

    void SuperStart() override;
    float PickFadeTime() const;
};
