#pragma once

#include "platform/scene/component.h"

/// Makes the object's widget blink at random intervals. Times are seconds, and a blink's time covers there and back.
class EyeBlink final : public Component
{
public:
    static void Describe(Registry& types);

    enum class BlinkCate
    {
        blinkClose = 1, ///< A picture of closed eyes, seen only during a blink.
        blinkOpen = 2,  ///< A picture of open eyes, hidden during a blink.
    };

    /// Also activates the object.
    void StartBlink();
    void StopBlink();

    BlinkCate blinkCate = BlinkCate::blinkClose;
    float m_intervalMin = 1, m_intervalMax = 7;
    float m_tweenMin = 0.25f, m_tweenMax = 0.25f;
    bool m_autoStart = true;

private:
    void OnFirstFrame() override;
};
