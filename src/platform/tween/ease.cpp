/*
 * Turns a time from 0 to 1 into progress along the curve that an `Ease` names. `Evaluate` settles
 * the ends and the linear case, derives three variants from the "in" curve of a family, and leaves
 * flashes to `EvaluateFlash`, which calls it again for each leg.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float Pi = std::numbers::pi_v<float>;

float Elastic(float t, float period)
{
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * Pi / period);
}

float Back(float t, float overshoot)
{
    // Below 0 until t reaches overshoot / (overshoot + 1), about 0.63 for 1.70158.
    return t * t * ((overshoot + 1) * t - overshoot);
}

/// Three hops of growing height, and half of a fourth.
float Bounce(float t)
{
    // Time runs backwards here, from 2.75 to 0. Each height is the square of half the hop's width,
    // so neighbouring hops meet at 0.
    const float fall = (1 - t) * 2.75f;
    const auto hop = [fall](float middle, float height) { return height - (fall - middle) * (fall - middle); };
    if (fall < 1)
        return hop(0, 1);
    if (fall < 2)
        return hop(1.5f, 1.0f / 4);
    return fall < 2.5f ? hop(2.25f, 1.0f / 16) : hop(2.625f, 1.0f / 64);
}

/// The "in" curve of a family. The "out" curve is its mirror image, and "in-out" is a half of each.
struct Family
{
    float (*in)(float);
    float (*inHalf)(float) = in; ///< Where squeezing the curve into a half calls for other constants.
};

// Must follow the order of `Ease`, where each family takes three values in a row.
constexpr Family Families[] = {
    {[](float t) { return 1 - std::cos(t * Pi / 2); }},
    {[](float t) { return t * t; }},
    {[](float t) { return t * t * t; }},
    {[](float t) { return t * t * t * t; }},
    {[](float t) { return t * t * t * t * t; }},
    {[](float t) { return std::exp2(10 * (t - 1)); }},
    {[](float t) { return 1 - std::sqrt(1 - t * t); }},
    {[](float t) { return Elastic(t, 0.3f); }, [](float t) { return Elastic(t, 0.45f); }},
    {[](float t) { return Back(t, 1.70158f); }, [](float t) { return Back(t, 1.70158f * 1.525f); }},
    {Bounce},
};

int Beyond(Ease first, Ease ease)
{
    return static_cast<int>(ease) - static_cast<int>(first);
}

float EvaluateFlash(Ease ease, float time)
{
    constexpr Ease LegEases[] = {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad};
    const float legs = time * 3;
    // Up, down and up again: at time 0.5 `legs` is 1.5, halfway down.
    const float way = legs < 1 ? legs : std::abs(legs - 2);
    return Evaluate(LegEases[Beyond(Ease::Flash, ease)], way);
}
} // namespace

float Evaluate(Ease ease, float time)
{
    // Written this way round so that NaN gives 0 too.
    if (!(time > 0))
        return 0;
    if (time >= 1)
        return 1;
    if (ease < Ease::Linear || ease > Ease::InOutFlash)
        ease = Ease::OutQuad;
    if (ease == Ease::Linear)
        return time;
    if (ease >= Ease::Flash)
        return EvaluateFlash(ease, time);

    // For 4, the family is 4 / 3 = 1, the square, and the remainder 1 means "out": time 0.25 gives
    // 1 - 0.75² = 0.4375.
    const int number = Beyond(Ease::InSine, ease);
    const Family& family = Families[number / 3];
    if (number % 3 == 0)
        return family.in(time);
    if (number % 3 == 1)
        return 1 - family.in(1 - time);
    return time < 0.5f ? family.inHalf(2 * time) / 2 : 1 - family.inHalf(2 - 2 * time) / 2;
}
