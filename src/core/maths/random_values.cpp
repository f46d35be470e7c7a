#include "core/maths/random_values.h"

#include "platform/base/cipher.h"
#include "platform/base/errors.h"
#include "platform/base/random.h"
#include "platform/base/text.h"
#include "platform/reflect/registry.h"

#include <random>

namespace GameUtils
{
float Random0_1()
{
    return static_cast<float>(RandomInt(101)) / 100;
}

int RandomInt(int number)
{
    if (number < 0)
        throw ArgumentError(fmt::format("A bound of at least 0 expected, got {}", number));

    std::uint32_t seed = 0;
    SecureRandomBytes(sizeof seed).copy(reinterpret_cast<char*>(&seed), sizeof seed);
    std::mt19937 generator(seed);
    return std::uniform_int_distribution(0, std::max(number - 1, 0))(generator);
}

NumberRange::NumberRange(float min, float max) : m_min(std::max(min, 0.0f)), m_max(std::max(max, 0.0f))
{
    FixMaxAndMin();
}

void NumberRange::FixMaxAndMin()
{
    if (m_max < m_min)
        std::swap(m_min, m_max);
}

float NumberRange::Get()
{
    FixMaxAndMin();
    return Lerp(m_min, m_max, Random0_1());
}
} // namespace GameUtils

namespace QZUtils
{
int RandomInt(int count)
{
    return Random::Range(0, count);
}

std::string getRandomString(std::string_view str)
{
    const std::vector<std::string> pieces = Split(str, "|||");
    return pieces[RandomInt(static_cast<int>(pieces.size()))];
}
} // namespace QZUtils

void DescribeRandomValues(Registry& types)
{
    using GameUtils::NumberRange;
    types.Class<NumberRange>("GameUtils.NumberRange")
        .Constructor<>()
        .Constructor<float, float>()
        .Field("m_min", &NumberRange::m_min)
        .Field("m_max", &NumberRange::m_max)
        .Method("FixMaxAndMin", &NumberRange::FixMaxAndMin)
        .Method("Get", &NumberRange::Get);

    types.Statics("GameUtils").Static("Random0_1", &GameUtils::Random0_1).Static("RandomInt", &GameUtils::RandomInt);
    types.Statics("QZUtils").Static("RandomInt", &QZUtils::RandomInt);
}
