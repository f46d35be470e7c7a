#include "core/maths/colors.h"

#include "platform/reflect/registry.h"

#include <algorithm>

Color GameUtils::ColorTrim(Color color)
{
    const auto trim = [](float channel) { return channel > 1 ? std::min(channel / 255, 1.0f) : channel; };
    return {trim(color.r), trim(color.g), trim(color.b), trim(color.a)};
}

Color QZUtils::Hue2RGB(int hue, float alpha)
{
    const int degrees = std::abs(hue % 360);
    const float rising = static_cast<float>(degrees % 60) / 60, falling = 1 - rising;
    const Color sectors[] = {{1, rising, 0, alpha},  {falling, 1, 0, alpha}, {0, 1, rising, alpha},
                             {0, falling, 1, alpha}, {rising, 0, 1, alpha},  {1, 0, falling, alpha}};
    return sectors[degrees / 60];
}

float QZUtils::RGB2Hue(Color color)
{
    const auto [r, g, b, a] = color;
    const auto [min, max] = std::minmax({r, g, b});
    if (max == min)
        return 0;

    const float spread = max - min;
    if (max == r)
        return (g - b) * 60 / spread + (g < b ? 360 : 0);
    return max == g ? (b - r) * 60 / spread + 120 : (r - g) * 60 / spread + 240;
}

void DescribeColors(Registry& types)
{
    types.Statics("GameUtils")
        .StaticProperty("s_defaultColor", [] { return GameUtils::s_defaultColor; })
        .Static("ColorTrim", &GameUtils::ColorTrim);
    types.Statics("QZUtils").Static("Hue2RGB", &QZUtils::Hue2RGB).Static("RGB2Hue", &QZUtils::RGB2Hue);
}
