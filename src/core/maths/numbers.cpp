#include "core/maths/numbers.h"

#include "platform/base/maths.h"
#include "platform/reflect/registry.h"
#include "platform/scene/clock.h"

#include <array>
#include <bit>
#include <cmath>

namespace GameUtils
{
bool FloatEquals(float a, float b)
{
    return std::abs(a - b) <= Time::FixedDeltaTime / 2;
}

bool CompareAbs(float num, float reference)
{
    return (reference > 0 && num > reference) || (reference < 0 && num < reference) || FloatEquals(reference, 0);
}
} // namespace GameUtils

namespace QZUtils
{
float Clamp(float value, float min, float max, float bufferFactor, float damping)
{
    constexpr float Slack = 0.001f;
    const float clamped = value < min ? min : value > max ? max : value;
    const float over = value - clamped;
    if (std::abs(over) <= Slack)
        return clamped;

    const float range = std::abs(max - min);
    const float stretch = std::min(1.0f, std::abs(over) / range / damping);
    const float offset = std::sin(glm::radians(stretch * 90)) * range * std::abs(bufferFactor);
    return over > 0 ? clamped + offset : clamped - offset;
}

float HighPerformanceSin(float angle)
{
    static const auto s_sin_values = [] {
        std::array<float, 360> values;
        for (int degrees = 0; float& value : values)
            value = static_cast<float>(std::round(std::sin(glm::radians<double>(degrees++)) * 1e5) / 1e5);
        return values;
    }();

    const int degrees = SaturateToInt(angle) % 360;
    return degrees >= 0 ? s_sin_values[degrees] : -s_sin_values[-degrees];
}

float HighPerformanceCos(float angle)
{
    return HighPerformanceSin(angle + 90);
}

float Sqrt(float number)
{
    if (number == 0)
        return 0;

    // Halving the exponent's bits guesses the inverse root, and one Newton step refines the guess.
    const float guess = std::bit_cast<float>(0x5F375A86u - static_cast<unsigned>(std::bit_cast<int>(number) >> 1));
    return number * (guess * (1.5f + guess * (-0.5f * number * guess)));
}
} // namespace QZUtils

void DescribeNumbers(Registry& types)
{
    types.Statics("GameUtils")
        .Static("FloatEquals", &GameUtils::FloatEquals)
        .Static("CompareAbs", &GameUtils::CompareAbs);
    types.Statics("QZUtils")
        .Static("Clamp", &QZUtils::Clamp)
        .Static("HighPerformanceSin", &QZUtils::HighPerformanceSin)
        .Static("HighPerformanceCos", &QZUtils::HighPerformanceCos)
        .Static("Sqrt", &QZUtils::Sqrt);
}
