#pragma once

#include "platform/base/object.h"

#include <string>

class Registry;

/// These seed a generator of their own for every call, so `Random::Seed` does not make them repeat.
namespace GameUtils
{
/// In hundredths, both ends included.
float Random0_1();

/// From 0 to below `number`; 0 for 0. Throws `ArgumentError` for a negative one.
int RandomInt(int number);

struct NumberRange final : Object
{
    NumberRange() = default;

    /// A negative bound becomes 0.
    NumberRange(float min, float max);

    /// Puts the bounds in order.
    void FixMaxAndMin();

    /// In hundredths of the range, both ends included.
    float Get();

    float m_min = 0, m_max = 0;
};
} // namespace GameUtils

/// These use the engine's shared generator.
namespace QZUtils
{
int RandomInt(int count);

/// One of the pieces between "|||".
std::string getRandomString(std::string_view str);
} // namespace QZUtils

void DescribeRandomValues(Registry& types);
