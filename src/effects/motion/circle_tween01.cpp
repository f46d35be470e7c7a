/*
 * Each physics step advances a phase and places the object at its creation point plus an offset,
 * computed afresh from the centre so that rounding does not pile up.
 */
#include "effects/motion/circle_tween01.h"

#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

namespace
{
// The phase is not the angle, and its period is no whole number of laps. Scenes have their speeds tuned to both.
constexpr float PhasePeriod = 6.283175f;
// A full period comes to 6.283175 × 57.29578, about 360 radians or 57.3 laps.
constexpr float RadiansPerPhase = 57.29578f;
} // namespace

void CircleTween01::Describe(Registry& types)
{
    types.Class<CircleTween01, Component>("CircleTween01")
        .Field("m_updateOpen", &CircleTween01::m_updateOpen)
        .Field("m_isCircle", &CircleTween01::m_isCircle)
        .Field("m_radius", &CircleTween01::m_radius)
        .Field("m_width", &CircleTween01::m_width)
        .Field("m_height", &CircleTween01::m_height)
        .Field("m_speedScale", &CircleTween01::m_speedScale)
        .Field("m_antiClockwise", &CircleTween01::m_antiClockwise)
        .Method("StartUpdate", &CircleTween01::StartUpdate)
        .Method("Stop", &CircleTween01::Stop);
}

void CircleTween01::Stop(bool resetOldPosition)
{
    m_updateOpen = false;
    m_angle = 0;
    if (resetOldPosition)
        GetTransform().SetLocalPosition(m_oldPosition);
}

void CircleTween01::OnPhysicsStep()
{
    if (!m_updateOpen)
        return;

    // At scale 10 and a step of 0.02 seconds the phase grows by 0.002, which is about 0.115
    // radians or 6.6 degrees.
    m_angle += Time::DeltaTime() * m_speedScale / 100;
    if (m_angle >= PhasePeriod)
        m_angle = 0;

    const Vector2 radii = m_isCircle ? Vector2(m_radius) : Vector2(m_width, m_height);
    const float radians = m_angle * RadiansPerPhase;
    // Only the cosine changes sign, so phase 0 lies to the right of the centre when anti-clockwise
    // and to the left otherwise.
    const Vector2 direction(m_antiClockwise ? std::cos(radians) : -std::cos(radians), std::sin(radians));
    GetTransform().SetLocalPosition(m_oldPosition + Vector3(radii * direction, 0));
}
