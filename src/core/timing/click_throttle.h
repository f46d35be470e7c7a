#pragma once

#include <string_view>

class Registry;

namespace QZUtils
{
/// Lets a click through when more than `t` real seconds have passed since the last one of that key that it let through.
bool CanClick(std::string_view key, float t);

/// For the key "_default_".
bool CanClick(float t);
} // namespace QZUtils

void DescribeClickThrottle(Registry& types);
