/*
 * Every draw advances one generator kept in the running engine's `StateStore`, so a seed fixes the
 * whole sequence across callers.
 */
#include "platform/base/random.h"

#include "platform/base/maths.h"
#include "platform/base/state.h"

#include <random>

namespace
{
struct SharedGenerator
{
    std::mt19937 bits{std::random_device()()};
};
} // namespace

void Random::Seed(int seed)
{
    State<SharedGenerator>().bits.seed(static_cast<unsigned>(seed));
}

float Random::Value()
{
    return std::uniform_real_distribution<float>()(State<SharedGenerator>().bits);
}

float Random::Range(float min, float max)
{
    return Lerp(min, max, Value());
}

int Random::Range(int min, int max)
{
    if (min == max)
        return min;
    // The distribution includes both its bounds, hence the step of one: `Range(2, 5)` gives 2 to
    // 4, `Range(5, 2)` gives 3 to 5.
    auto between =
        min < max ? std::uniform_int_distribution(min, max - 1) : std::uniform_int_distribution(max + 1, min);
    return between(State<SharedGenerator>().bits);
}
