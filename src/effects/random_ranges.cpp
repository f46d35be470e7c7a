#include "effects/random_ranges.h"

#include "core/maths/random_values.h"

#include <algorithm>

float GetRandomFloatNumber(Vector2 range)
{
    const Vector2 ends = glm::abs(range);
    return Lerp(std::min(ends.x, ends.y), std::max(ends.x, ends.y), GameUtils::Random0_1());
}

int GetRandomIntNumber(Vector2 range)
{
    const int a = ToInt(std::abs(range.x)), b = ToInt(std::abs(range.y));
    return std::min(a, b) + QZUtils::RandomInt(std::abs(a - b) + 1);
}

float PickSeconds(Vector2 range, bool random)
{
    return random ? GetRandomFloatNumber(range) : std::abs(range.x);
}

int PickCount(Vector2 range, bool random)
{
    return random ? GetRandomIntNumber(range) : ToInt(std::abs(range.x));
}
