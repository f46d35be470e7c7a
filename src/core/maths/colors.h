#pragma once

#include "platform/base/maths.h"

class Registry;

namespace GameUtils
{
/// The colour of what has none.
inline constexpr Color s_defaultColor = Color::Clear;

/// Takes each channel above 1 as one that runs to 255.
Color ColorTrim(Color color);
} // namespace GameUtils

namespace QZUtils
{
/// Fully saturated and bright. `hue` is in degrees, and its sign is ignored.
Color Hue2RGB(int hue, float alpha);

/// In [0, 360); 0 for grey.
float RGB2Hue(Color color);
} // namespace QZUtils

void DescribeColors(Registry& types);
