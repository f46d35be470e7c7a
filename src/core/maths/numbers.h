#pragma once

class Registry;

namespace GameUtils
{
/// Within half a physics step.
bool FloatEquals(float a, float b);

/// Whether `num` lies beyond `reference`, seen from 0. Always so for a `reference` of about 0.
bool CompareAbs(float num, float reference);
} // namespace GameUtils

namespace QZUtils
{
/// Lets `value` overshoot like a rubber band, by at most `bufferFactor` of the range; it gets there when it lies
/// `damping` ranges outside.
float Clamp(float value, float min, float max, float bufferFactor, float damping);

/// Of whole degrees, to five decimal places.
float HighPerformanceSin(float angle);
float HighPerformanceCos(float angle);

/// To within 0.2 %.
float Sqrt(float number);
} // namespace QZUtils

void DescribeNumbers(Registry& types);
